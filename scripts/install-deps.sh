#!/usr/bin/env bash
# Installs the Debian packages the build and the test suite need. Idempotent:
# does nothing when every package is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libglm-dev
  libopencv-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libglx-mesa0 mesa-utils
  libfreetype-dev libfontconfig-dev fontconfig fonts-noto-core fonts-noto-cjk
  xvfb xauth
  dpkg-dev fakeroot file desktop-file-utils appstream help2man librsvg2-bin
  # The web build (make web) and its browser tests: the WebAssembly compiler with the node it
  # runs under, the browser, apt's source download (dpkg-dev, above) for OpenCV's sources.
  emscripten node-acorn chromium python3 ca-certificates xz-utils openssl brotli
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
