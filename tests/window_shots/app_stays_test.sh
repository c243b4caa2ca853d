#!/bin/sh
# `cubewise app --screen NAME --stay` reaches the screen (it prints the frames it took), then
# keeps the window open until it is closed. Runs under a private Xvfb (xvfb-run).
# Usage: app_stays_test.sh /path/to/cubewise
set -u
program="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 0
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
xvfb-run -a sh -c '
    "$1" app --screen help --stay --window-size 540x960 >"$2" 2>&1 &
    pid=$!
    # Reached within 60 s ...
    i=0
    while [ $i -lt 600 ] && ! grep -q "^frames:" "$2"; do
        kill -0 $pid 2>/dev/null || { echo "the app ended before reaching the screen"; exit 1; }
        sleep 0.1; i=$((i + 1))
    done
    grep -q "^frames:" "$2" || { echo "the help screen was not reached"; kill $pid; exit 1; }
    # ... and still open two seconds later.
    sleep 2
    kill -0 $pid 2>/dev/null || { echo "the app did not stay open"; exit 1; }
    kill $pid
    wait $pid 2>/dev/null
    exit 0
' sh "$program" "$out"
status=$?
[ $status -eq 0 ] || cat "$out"
# Without --screen, --stay is refused as bad input.
if "$program" app --stay --headless --frames 1 >/dev/null 2>&1; then
    echo "--stay without --screen was accepted"
    exit 1
fi
exit $status
