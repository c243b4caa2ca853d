#!/usr/bin/env bash
# Starts the app: in a window when a display is present (the real camera when /dev/video0
# exists, else the demo camera); without a display, the scan road runs headless on the demo
# camera and prints the solution; if that cannot run, a cube is solved on the command line.
set -uo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin/cubewise
if [ ! -x "$BIN" ]; then
  echo "run-app: $BIN is missing; run 'make build' first" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  CAMERA=demo
  [ -e /dev/video0 ] && CAMERA=/dev/video0
  "$BIN" app --window --camera "$CAMERA" "$@" && exit 0
  echo "run-app: the window could not run; going on without it" >&2
fi
echo "run-app: no display: the app scans a hidden scrambled cube on the demo camera" >&2
"$BIN" app --headless --camera demo --autopilot "$@" && exit 0
echo "run-app: the headless app failed; solving a scrambled 2x2x2 on the command line" >&2
SCRAMBLE="R U F' L D2 B R2 U'"
STATE=$("$BIN" state --size 2 "$SCRAMBLE")
echo "scramble: $SCRAMBLE"
echo "state:    $STATE"
echo -n "solution: "
exec "$BIN" solve "$STATE"
