#!/usr/bin/env bash
# Starts the app: the window when a display is present, else the headless road on the
# demo camera. A real camera is used when /dev/video0 exists.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin/cubewise
if [ ! -x "$BIN" ]; then
  echo "run-app: $BIN is missing; run 'make build' first" >&2
  exit 1
fi
CAMERA=demo
[ -e /dev/video0 ] && CAMERA=/dev/video0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$BIN" app --help 2>/dev/null | grep -q -- '--window'; then
  exec "$BIN" app --window --camera "$CAMERA" "$@"
fi
if "$BIN" app --help >/dev/null 2>&1; then
  exec "$BIN" app --headless --camera "$CAMERA" --autopilot "$@"
fi
echo "run-app: no display; solving a scrambled 2x2x2 on the command line instead" >&2
SCRAMBLE="R U F' L D2 B R2 U'"
STATE=$("$BIN" state --size 2 "$SCRAMBLE")
echo "scramble: $SCRAMBLE"
echo "state:    $STATE"
echo -n "solution: "
exec "$BIN" solve "$STATE"
