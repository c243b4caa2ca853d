#!/usr/bin/env bash
# Builds the OpenCV modules the web build links (core, imgproc, imgcodecs, videoio without
# capture backends) and the codec libraries under them (zlib, libjpeg, libpng) for
# WebAssembly with Debian's emscripten, from Debian's own source packages.
#
#   scripts/build-opencv-web.sh [BUILD_WEB_DIR]     (default: build-web)
#
# The sources come through apt's source download with a private sources list, state and cache
# under BUILD_WEB_DIR/third_party/apt; the system's apt configuration is not touched. Everything
# is installed into BUILD_WEB_DIR/third_party/opencv; a stamp there makes a second run return at
# once. JOBS (default 2) sets the build parallelism.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build-web}")
TP=$OUT/third_party
FINAL=$TP/opencv
# Built in a staging folder that replaces the final one at the end, so that a build using the
# old one never sees a half-made one.
PREFIX=$TP/opencv.staging
JOBS=${JOBS:-2}
SUITE=${CUBEWISE_DEBIAN_SUITE:-bookworm}

# Everything that changes the result is in the stamp; a different one rebuilds.
COMMON_FLAGS="-O2 -msimd128 -pthread -fexceptions"
CONFIG="suite=$SUITE flags=$COMMON_FLAGS modules=core,imgproc,imgcodecs,videoio v5 ${OPENCV_CMAKE_ARGS:-}"
STAMP=$FINAL/.cubewise-stamp
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$CONFIG" ]; then
  exit 0
fi

for tool in emcmake emcc apt-get; do
  command -v "$tool" >/dev/null || {
    echo "build-opencv-web: $tool is missing (run scripts/install-deps.sh)" >&2
    exit 1
  }
done
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# --- sources through a private apt configuration -------------------------------------------
APT=$TP/apt
SOURCES=$TP/sources
mkdir -p "$APT/etc/sources.list.d" "$APT/state/lists/partial" "$APT/cache/archives/partial" \
  "$SOURCES"
cat >"$APT/etc/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $SUITE main
EOF
APT_OPTS=(
  -o "Dir::Etc::SourceList=$APT/etc/sources.list"
  -o "Dir::Etc::SourceParts=$APT/etc/sources.list.d"
  -o "Dir::State=$APT/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$APT/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
PACKAGES=(opencv zlib libjpeg-turbo libpng1.6)
have_all=true
for p in "${PACKAGES[@]}"; do
  ls "$SOURCES/${p}_"*.dsc >/dev/null 2>&1 || have_all=false
done
if ! $have_all; then
  echo "build-opencv-web: fetching the Debian sources of ${PACKAGES[*]}"
  apt-get -q "${APT_OPTS[@]}" update >/dev/null
  (cd "$SOURCES" && apt-get -q "${APT_OPTS[@]}" source --download-only "${PACKAGES[@]}" >/dev/null)
fi

# Only the upstream tarballs are unpacked; Debian's patches concern its own packaging.
SRC=$TP/src
rm -rf "$SRC" "$TP/build"
mkdir -p "$SRC"
unpack() { # unpack PACKAGE: the upstream tarball of PACKAGE into $SRC/PACKAGE
  local orig
  orig=$(ls "$SOURCES/${1}_"*.orig.tar.* | grep -v -- '-contrib' | head -n 1)
  mkdir -p "$SRC/$1"
  tar -xf "$orig" -C "$SRC/$1" --strip-components=1
}
for p in "${PACKAGES[@]}"; do unpack "$p"; done

# --- builds --------------------------------------------------------------------------------
EMU="-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
cmake_lib() { # cmake_lib NAME ARGS...: configure, build and install one library into $PREFIX
  local name=$1
  shift
  emcmake cmake -S "$SRC/$name" -B "$TP/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS=$COMMON_FLAGS" "-DCMAKE_CXX_FLAGS=$COMMON_FLAGS" \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    "-DCMAKE_INSTALL_PREFIX=$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib "$EMU" "$@" >"$TP/build-$name.log"
  cmake --build "$TP/build/$name" -j "$JOBS" >>"$TP/build-$name.log"
  cmake --install "$TP/build/$name" >>"$TP/build-$name.log"
  cp "$TP/build/$name/.ninja_log" "$TP/ninja-$name.log" # what each file cost
}
rm -rf "$PREFIX"

# zlib's own CMake file wants Windows files the Debian tarball leaves out; it is small enough to
# compile directly.
echo "build-opencv-web: zlib"
mkdir -p "$TP/build/zlib" "$PREFIX/lib" "$PREFIX/include"
(
  cd "$TP/build/zlib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    echo "$SRC/zlib/$c.c"
  done | xargs -P "$JOBS" -I{} sh -c 'emcc $0 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c {} -o "$(basename {} .c).o"' "$COMMON_FLAGS"
  emar rcs "$PREFIX/lib/libz.a" ./*.o
)
cp "$SRC/zlib/zlib.h" "$SRC/zlib/zconf.h" "$PREFIX/include/"

echo "build-opencv-web: libjpeg"
# Its install folders are taken relative to the working folder unless given in full.
cmake_lib libjpeg-turbo "-DCMAKE_INSTALL_LIBDIR=$PREFIX/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF

echo "build-opencv-web: libpng"
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON \
  "-DZLIB_INCLUDE_DIR=$PREFIX/include" "-DZLIB_LIBRARY=$PREFIX/lib/libz.a" -DM_LIBRARY=

echo "build-opencv-web: opencv"
OFF=()
for w in IPP ITT OPENCL OPENCL_SVM OPENCLAMDFFT OPENCLAMDBLAS EIGEN LAPACK TBB OPENMP PTHREADS_PF \
  TIFF WEBP OPENJPEG JASPER OPENEXR FFMPEG GSTREAMER V4L GTK QT PROTOBUF ADE QUIRC 1394 VA VA_INTEL \
  GDAL GDCM GPHOTO2 IMGCODEC_SUNRASTER CAROTENE CUDA VTK HALIDE VULKAN OPENVX ONNX DSHOW MSMF \
  AVFOUNDATION OPENGL CAP_IOS LIBREALSENSE OPENNI2 PVAPI ARAVIS XIMEA XINE; do
  OFF+=("-DWITH_$w=OFF")
done
cmake_lib opencv -DBUILD_LIST=core,imgproc,imgcodecs,videoio -DBUILD_SHARED_LIBS=OFF \
  -DCPU_BASELINE= -DCPU_DISPATCH= -DCV_ENABLE_INTRINSICS=ON -DCV_TRACE=OFF \
  -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
  -DBUILD_opencv_apps=OFF -DBUILD_opencv_python2=OFF -DBUILD_opencv_python3=OFF \
  -DBUILD_opencv_java=OFF -DBUILD_opencv_js=OFF -DBUILD_JAVA=OFF -DBUILD_FAT_JAVA_LIB=OFF \
  -DBUILD_ZLIB=OFF -DBUILD_JPEG=OFF -DBUILD_PNG=OFF -DBUILD_TIFF=OFF -DBUILD_WEBP=OFF \
  -DBUILD_OPENEXR=OFF -DBUILD_OPENJPEG=OFF -DBUILD_JASPER=OFF -DBUILD_ITT=OFF -DBUILD_IPP_IW=OFF \
  -DBUILD_PROTOBUF=OFF -DOPENCV_GENERATE_PKGCONFIG=OFF -DENABLE_PIC=OFF -DENABLE_PRECOMPILED_HEADERS=OFF \
  -DOPENCV_ENABLE_NONFREE=OFF -DWITH_JPEG=ON -DWITH_PNG=ON -DWITH_IMGCODEC_HDR=OFF \
  -DWITH_IMGCODEC_PXM=ON -DWITH_IMGCODEC_PFM=OFF \
  "-DZLIB_INCLUDE_DIR=$PREFIX/include" "-DZLIB_LIBRARY=$PREFIX/lib/libz.a" \
  "-DJPEG_INCLUDE_DIR=$PREFIX/include" "-DJPEG_LIBRARY=$PREFIX/lib/libjpeg.a" \
  "-DPNG_PNG_INCLUDE_DIR=$PREFIX/include" "-DPNG_LIBRARY=$PREFIX/lib/libpng16.a" \
  "${OFF[@]}" ${OPENCV_CMAKE_ARGS:-}

# The CMake and pkg-config files name the staging folder; they are moved with it.
grep -rlI -- "$PREFIX" "$PREFIX/lib/cmake" "$PREFIX/lib/pkgconfig" | xargs -r sed -i "s|$PREFIX|$FINAL|g"
if grep -rqI -- "$PREFIX" "$PREFIX/lib/cmake" "$PREFIX/lib/pkgconfig"; then
  echo "build-opencv-web: the CMake files still name $PREFIX" >&2
  exit 1
fi
echo "$CONFIG" >"$PREFIX/.cubewise-stamp"
rm -rf "$FINAL" "$SRC" "$TP/build"
mv "$PREFIX" "$FINAL"
echo "build-opencv-web: installed into $FINAL"
