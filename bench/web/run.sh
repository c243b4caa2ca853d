#!/usr/bin/env bash
# The browser benchmarks (bench/web/web_bench.py) with the native figures beside them.
#   bench/web/run.sh [BUILD_WEB_DIR] [web_bench.py options]     (default: build-web)
# NATIVE_BUILD (default: build) is the native build; its bench_web_native and cubewise are
# built here first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB=$(realpath -m "${1:-$ROOT/build-web}")
shift || true
NATIVE=$(realpath -m "${NATIVE_BUILD:-$ROOT/build}")
cmake --build "$NATIVE" --target bench_web_native cubewise -j "${JOBS:-4}" >/dev/null
exec python3 "$ROOT/bench/web/web_bench.py" --web "$WEB" --native "$NATIVE/bin" "$@"
