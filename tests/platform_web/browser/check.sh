#!/usr/bin/env bash
# Builds the backend check page and checks the browser backend on it in headless Chromium.
#   tests/platform_web/browser/check.sh [OUT]     (default build-web-w2/backend-page)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$("$HERE/build_page.sh" "${1:-}" | tail -1)
exec python3 "$HERE/check_backend_page.py" "$(dirname "$OUT")"
