# Thin wrapper around CMake. `make run` starts the app, `make test` runs the whole suite
# (normal build, ASan+UBSan build, brief fuzzing, the browser build in headless Chromium).
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
GEN := -G Ninja
# The builds `make test` runs treat warnings as errors; a configure of your own keeps them warnings.
WERROR := -DCUBEWISE_WERROR=ON
# Whole builds compile in unity batches of eight files; a configure of your own compiles file by file.
UNITY := -DCUBEWISE_UNITY=ON

.PHONY: all deps build build-asan build-fuzz run test test-plain test-asan test-fuzz fuzz-long bench \
	format clean package web web-test test-web

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" $(WERROR) $(UNITY) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
		-DCUBEWISE_SANITIZE=ON -DCUBEWISE_BENCH=OFF $(WERROR) $(UNITY) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS)

build-fuzz: deps
	@cmake -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
		-DCUBEWISE_FUZZ=ON -DCUBEWISE_WINDOW=OFF $(WERROR) $(UNITY) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers resources

run: build
	@./scripts/run-app.sh

# The browser build in build-web/ (serve it with scripts/serve-web): OpenCV for WebAssembly
# once (build-web/third_party), then the program and its page (CMake tree in build-web/cmake).
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	@JOBS=$(JOBS) ./scripts/build-opencv-web.sh build-web
	@$(WEB_ENV) emcmake cmake -S . -B build-web/cmake $(GEN) -DCMAKE_BUILD_TYPE=Release \
		"-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" $(WERROR) $(UNITY) -DCUBEWISE_WEB_OUT=$(CURDIR)/build-web \
		"-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
	@$(WEB_ENV) cmake --build build-web/cmake -j $(JOBS)

# The browser tests; the native build checks the solutions and makes the fake camera's video.
web-test: web build
	@JOBS=$(JOBS) ./scripts/web-test.sh build-web

# The whole suite drives one autopilot road per order in the browser (make web-test: two).
test-web: web build
	@JOBS=$(JOBS) WEB_TEST_ARGS="--scrambles 1 $(WEB_TEST_ARGS)" ./scripts/web-test.sh build-web

test: test-plain test-asan test-fuzz test-web

test-plain: build
	@cd build && ctest --output-on-failure -j $(JOBS)

# The slow programs and the package are left to the plain run.
test-asan: build-asan
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -LE "slow|package"

test-fuzz: build-fuzz
	@cd build-fuzz && ctest --output-on-failure -j $(JOBS)

# The Debian package: build/cubewise_<version>_<arch>.deb.
package: build
	@cmake --build build --target package

# Every fuzz target for FUZZ_SECONDS (default 180) from its seed corpus and dictionary.
fuzz-long: build-fuzz
	@./scripts/fuzz-long.sh build-fuzz

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Keeps the WebAssembly OpenCV (build-web/third_party); remove it by hand to rebuild it.
clean:
	rm -rf build build-asan build-fuzz build-web/cmake
	find build-web -mindepth 1 -maxdepth 1 ! -name third_party -exec rm -rf {} + 2>/dev/null || true
