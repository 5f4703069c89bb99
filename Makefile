# The two front-door commands. Both install what is missing first (Debian packages),
# then configure and build into build/ (build-asan/ with SANITIZE=1).
SANITIZE ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DWEXMOOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
endif
ARGS ?=

.PHONY: all deps configure build play test bench fuzz-smoke clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/wexmoor $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The benchmarks, then a table of their figures. The testsprite2 comparison (about 90 s)
# runs only with FULL=1; ARGS go to the benchmark program (e.g. ARGS=--benchmark_filter=GameStep).
FULL ?= 0
ifeq ($(FULL),1)
BENCH_FILTER =
else
BENCH_FILTER = --benchmark_filter=-Testsprite2
endif
bench: CMAKE_FLAGS += -DWEXMOOR_BENCH=ON
bench: build
	SDL_VIDEODRIVER=offscreen ./$(BUILD)/bench/wexmoor_bench $(BENCH_FILTER) \
		--benchmark_out=$(BUILD)/bench-results.json --benchmark_out_format=json $(ARGS)
	@/usr/bin/python3 tools/bench_table.py $(BUILD)/bench-results.json

# Every loader's fuzzer, built with clang under ASan + UBSan into build-fuzz/, run for
# FUZZ_SECONDS each on its committed seeds.
FUZZ_SECONDS ?= 5
fuzz-smoke: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DWEXMOOR_FUZZ=ON -DWEXMOOR_TESTS=OFF -DWEXMOOR_BENCH=OFF \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXMOOR_FUZZ_SECONDS=$(FUZZ_SECONDS) > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-smoke

clean:
	rm -rf build build-asan build-fuzz
