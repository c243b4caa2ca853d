#!/usr/bin/env bash
# Builds the backend check page (backend_page.cpp with base, the platform core and the
# browser backend) with emscripten into OUT (default build-web-w2/backend-page), against
# the OpenCV of the web build (OPENCV_WEB, default build-web/third_party/opencv).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-web-w2/backend-page}")
CV=${OPENCV_WEB:-$ROOT/build-web/third_party/opencv}
JOBS=${JOBS:-6}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$OUT/obj" "$OUT/inc"
ln -sfn /usr/include/glm "$OUT/inc/glm"
ln -sfn /usr/include/nlohmann "$OUT/inc/nlohmann"
sed -e 's/@PROJECT_VERSION@/0.0.0/g' -e 's/@[A-Za-z_]*@//g' "$ROOT/src/base/version.cpp.in" \
  >"$OUT/version.cpp"
FLAGS=(-std=c++20 -O2 -fexceptions -pthread -Wall -Wextra -Wshadow -DGLM_FORCE_SILENT_WARNINGS
  -I"$ROOT/src" -isystem "$OUT/inc" -isystem "$CV/include/opencv4")
SOURCES=("$OUT/version.cpp")
for f in log paths atomic_file sealed_file; do SOURCES+=("$ROOT/src/base/$f.cpp"); done
for f in $(sed -n '/^add_library(platform$/,/)/p' "$ROOT/src/platform/CMakeLists.txt" |
  grep -o '[a-z_]*\.cpp' | grep -v '^rich_text.cpp$'); do SOURCES+=("$ROOT/src/platform/$f"); done
for f in "$ROOT"/src/platform/gl/*.cpp "$ROOT"/src/platform/web/*.cpp; do SOURCES+=("$f"); done
SOURCES+=("$ROOT/tests/platform_web/browser/backend_page.cpp")
OBJS=()
failed=0
for s in "${SOURCES[@]}"; do
  o="$OUT/obj/$(echo "${s#"$ROOT"/}" | tr '/.' '__').o"
  OBJS+=("$o")
  if [ ! -f "$o" ] || [ "$s" -nt "$o" ] || [ -n "$(find "$ROOT/src" -name '*.h' -newer "$o" | head -1)" ]; then
    em++ "${FLAGS[@]}" -c "$s" -o "$o" &
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || failed=1; done
  fi
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ "$failed" = 0 ] || { echo "build_page: compile failed" >&2; exit 1; }
# The libraries go into one archive, so objects the page does not need stay out.
rm -f "$OUT/libpage.a"
emar rcs "$OUT/libpage.a" $(printf '%s\n' "${OBJS[@]}" | grep -v backend_page)
LIBS=()
for m in imgcodecs imgproc core; do LIBS+=("$CV/lib/libopencv_$m.a"); done
for l in "$CV"/lib/libpng16.a "$CV"/lib/libjpeg.a "$CV"/lib64/libjpeg.a "$CV"/lib/libz.a; do [ -f "$l" ] && LIBS+=("$l"); done
em++ -O2 -fexceptions -pthread "$OUT/obj/tests_platform_web_browser_backend_page_cpp.o" \
  "$OUT/libpage.a" "${LIBS[@]}" -o "$OUT/backend_page.js" \
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sPTHREAD_POOL_SIZE=2 \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js -Wno-pthreads-mem-growth \
  -sEXPORTED_RUNTIME_METHODS=FS \
  --pre-js "$ROOT/src/platform/web/user_data.pre.js"
cp "$ROOT/tests/platform_web/browser/index.html" "$OUT/index.html"
echo "$OUT/index.html"
