# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

ASAN_BUILD_DIR ?= build-asan

.PHONY: run test asan deps configure build build-program

deps:
	sh scripts/install-deps.sh

# Warnings are errors here, in the developers' and CI builds; a plain cmake
# build (a packager's) keeps them warnings.
configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRDX_WERROR=ON

# Everything: the program, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone: starting it waits for no test or benchmark.
build-program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target prdx

run: build-program
	./$(BUILD_DIR)/prdx

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The tests once more with the address and undefined behaviour sanitizers.
asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DPRDX_WERROR=ON -DPRDX_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)
