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
echo "run-app: no display and no app road yet; solving a sample cube on the command line" >&2
exec "$BIN" solve --size 2 "$(printf 'UUUU')RRFF$(printf 'FFRR')DDDDLLLLBBBB"
