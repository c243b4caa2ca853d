# The browser build (emcmake cmake ...): what it builds, its compiler flags and where it finds
# the libraries built for WebAssembly (scripts/build-opencv-web.sh).
#
# Every object is compiled with threads (the page is cross-origin isolated, so the tables can
# be prepared in the background), exceptions and 128-bit SIMD. Build-time tools run under node.

set(CUBEWISE_TESTS OFF CACHE BOOL "" FORCE)
set(CUBEWISE_BENCH OFF CACHE BOOL "" FORCE)
set(CUBEWISE_WINDOW OFF CACHE BOOL "" FORCE)
set(CUBEWISE_FUZZ OFF CACHE BOOL "" FORCE)
set(CUBEWISE_SANITIZE OFF CACHE BOOL "" FORCE)
option(CUBEWISE_WEB_NULL_BACKEND
  "Link the headless stand-in instead of the browser backend (autopilot road only)" OFF)

# Default: next to this build tree (make web: build-web/cmake and build-web/third_party), else
# the one of make web.
set(third_party_default "${CMAKE_BINARY_DIR}/../third_party/opencv")
if(NOT EXISTS "${third_party_default}")
  set(third_party_default "${CMAKE_SOURCE_DIR}/build-web/third_party/opencv")
endif()
set(CUBEWISE_WEB_THIRD_PARTY "${third_party_default}" CACHE PATH
  "Prefix of the WebAssembly OpenCV, zlib, libjpeg and libpng (scripts/build-opencv-web.sh)")
get_filename_component(CUBEWISE_WEB_THIRD_PARTY "${CUBEWISE_WEB_THIRD_PARTY}" ABSOLUTE)
if(NOT EXISTS "${CUBEWISE_WEB_THIRD_PARTY}/lib/cmake/opencv4/OpenCVConfig.cmake")
  message(FATAL_ERROR "No WebAssembly OpenCV in ${CUBEWISE_WEB_THIRD_PARTY}: run "
    "scripts/build-opencv-web.sh or set CUBEWISE_WEB_THIRD_PARTY")
endif()
set(OpenCV_DIR "${CUBEWISE_WEB_THIRD_PARTY}/lib/cmake/opencv4" CACHE PATH "" FORCE)
# Found here, at the top, so that its targets are known in every folder (ui names
# opencv_imgproc without finding it; natively that is the system's library).
find_package(OpenCV REQUIRED COMPONENTS core imgproc imgcodecs videoio)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
endif()

add_compile_options(-pthread -fexceptions -msimd128)
add_link_options(-pthread -fexceptions)

# Header-only Debian libraries: their folders alone, never all of /usr/include (its C library
# headers would replace emscripten's).
set(CUBEWISE_WEB_HEADERS "${CMAKE_BINARY_DIR}/system_headers")
file(MAKE_DIRECTORY "${CUBEWISE_WEB_HEADERS}")
foreach(lib glm nlohmann)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing (run scripts/install-deps.sh)")
  endif()
  file(CREATE_LINK "/usr/include/${lib}" "${CUBEWISE_WEB_HEADERS}/${lib}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${CUBEWISE_WEB_HEADERS}")
file(WRITE "${CMAKE_BINARY_DIR}/system_cmake/nlohmann_json/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "endif()\n")
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/system_cmake/nlohmann_json" CACHE PATH "" FORCE)

# cubewise_web_tool(TARGET): a build-time program that runs under node and reads and writes
# the real files (not emscripten's in-memory ones).
function(cubewise_web_tool target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sPTHREAD_POOL_SIZE=2
    -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1GB -sENVIRONMENT=node,worker)
endfunction()
