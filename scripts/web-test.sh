#!/usr/bin/env bash
# The browser tests: serves the web build on a free localhost port (scripts/serve-web, with the
# cross-origin isolation headers), runs tests/web/run_web_tests.py in headless Chromium, stops
# the server. Exits non-zero when a check fails, after printing what failed.
#
#   scripts/web-test.sh [BUILD_WEB_DIR]      (default: build-web)
#
# NATIVE_BUILD (default: build) is the native build whose cubewise checks the solutions and
# whose demo_y4m makes the fake camera's video (built here when the build is configured).
# WEB_TESTS limits the tests (e.g. WEB_TESTS=autopilot,screens); WEB_TEST_ARGS adds options.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB=$(realpath -m "${1:-$ROOT/build-web}")
NATIVE=$(realpath -m "${NATIVE_BUILD:-$ROOT/build}")

if [[ ! -f $WEB/index.html ]]; then
    echo "web-test: no $WEB/index.html; build the web build first (make web)" >&2
    exit 2
fi

if [[ -f $NATIVE/build.ninja || -f $NATIVE/Makefile ]]; then
    cmake --build "$NATIVE" --target demo_y4m cubewise -j "${JOBS:-4}" >/dev/null ||
        { echo "web-test: building demo_y4m and cubewise in $NATIVE failed" >&2; exit 2; }
else
    echo "web-test: no native build in $NATIVE: solutions are not replayed, no live scan video" >&2
fi

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
SERVER_LOG=$WEB/web-test-server.log
"$ROOT/scripts/serve-web" --port "$PORT" --bind 127.0.0.1 "$WEB" >"$SERVER_LOG" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null; wait "$SERVER" 2>/dev/null || true' EXIT

URL="http://127.0.0.1:$PORT/"
for _ in $(seq 100); do
    if python3 -c "import urllib.request, sys; urllib.request.urlopen(sys.argv[1], timeout=1)" "$URL" 2>/dev/null; then
        break
    fi
    if ! kill -0 "$SERVER" 2>/dev/null; then
        echo "web-test: serve-web exited:" >&2
        cat "$SERVER_LOG" >&2
        exit 2
    fi
    sleep 0.1
done

status=0
# shellcheck disable=SC2086
python3 "$ROOT/tests/web/run_web_tests.py" --url "$URL" --out "$WEB" --web-dir "$WEB" \
    ${NATIVE:+--native "$NATIVE/bin"} ${WEB_TESTS:+--only "$WEB_TESTS"} ${WEB_TEST_ARGS:-} || status=$?
exit $status
