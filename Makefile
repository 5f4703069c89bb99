# The two front-door commands. Both install what is missing first (Debian packages),
# then configure and build into build/ (build-asan/ with SANITIZE=1: clang, ASan and UBSan
# with float-to-integer casts checked).
SANITIZE ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DWEXMOOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
else
BUILD ?= build
endif
ARGS ?=
# WERROR=1 turns our own code's warnings into errors (CI does); always passed, so a later
# build without it turns them back into warnings.
WERROR ?= 0
CMAKE_FLAGS += -DWEXMOOR_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: all deps configure build play test package bench lint format-check fuzz-smoke clean web serve-web clean-web

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the launcher and its content: the tests and benchmarks wait for `make test`.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target wexmoor wexmoor_content
	./$(BUILD)/wexmoor $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The Debian package of the game, $(BUILD)/wexmoor_<version>_<arch>.deb (CPack, cmake/Packaging.cmake).
package: build
	@cmake --build $(BUILD) --target package

# The benchmarks, then a table of their figures. The testsprite2 comparison (about 90 s) and
# the memory soak (the bot playing level 1 for 1 min, 1 h and 3 h of game time) run only
# with FULL=1; ARGS go to the benchmark program (e.g. ARGS=--benchmark_filter=GameStep).
FULL ?= 0
ifeq ($(FULL),1)
BENCH_FILTER =
else
BENCH_FILTER = '--benchmark_filter=-(Testsprite2|Soak)'
endif
bench: CMAKE_FLAGS += -DWEXMOOR_BENCH=ON
bench: build
	SDL_VIDEODRIVER=offscreen ./$(BUILD)/bench/wexmoor_bench $(BENCH_FILTER) \
		--benchmark_out=$(BUILD)/bench-results.json --benchmark_out_format=json $(ARGS)
	@/usr/bin/python3 tools/bench_table.py $(BUILD)/bench-results.json

# clang-tidy with the committed .clang-tidy over the game's own sources (every folder of
# layers.txt; tests, benchmarks and fuzzers are left out), one file per job, with the compile
# commands of $(BUILD). Findings in our own headers count too.
LINT_DIRS := $(shell sed -e 's/\#.*//' layers.txt | xargs | tr ' ' '|')
lint: configure
	@run-clang-tidy-14 -p $(BUILD) -j $(JOBS) -quiet \
		-header-filter='^$(CURDIR)/($(LINT_DIRS))/' '^$(CURDIR)/($(LINT_DIRS))/.*\.cpp$$' > $(BUILD)/lint.log 2>&1 \
		|| { sed -e 's/\x1b\[[0-9;]*m//g' $(BUILD)/lint.log \
		     | grep -v '^clang-tidy-14 \|warnings\? generated\.$$\|^Suppressed \|^Use -header-filter'; exit 1; }
	@echo "lint: no findings (clang-tidy, .clang-tidy)"

# Fails when a tracked C++ file differs from the committed .clang-format; `clang-format -i`
# on the files it names mends them.
format-check:
	@git ls-files --error-unmatch Makefile > /dev/null
	@git ls-files -z '*.cpp' '*.h' | xargs -0 -P $(JOBS) -n 40 clang-format --dry-run -Werror
	@echo "format-check: every tracked .cpp and .h is formatted"

# Every loader's fuzzer, built with clang under ASan + UBSan into build-fuzz/, run for
# FUZZ_SECONDS each on its committed seeds.
FUZZ_SECONDS ?= 5
fuzz-smoke: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DWEXMOOR_FUZZ=ON -DWEXMOOR_TESTS=OFF -DWEXMOOR_BENCH=OFF \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXMOOR_FUZZ_SECONDS=$(FUZZ_SECONDS) > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-smoke

clean:
	rm -rf build build-asan build-fuzz

# The game for a web browser in build-web/www (tools/web-build.sh); the libraries it links
# are built once into build-web/deps. The content comes from the desktop build's folder.
# Once it is there, `make test` also plays it in headless Chromium (tests/web).
web: configure
	@JOBS=$(JOBS) tools/web-build.sh

# Serves build-web/www on http://127.0.0.1:$(PORT)/ until interrupted.
PORT ?= 8080
serve-web:
	@test -e build-web/www/index.html || $(MAKE) web
	@echo "http://127.0.0.1:$(PORT)/"
	@cd build-web/www && /usr/bin/python3 -m http.server --bind 127.0.0.1 $(PORT)

clean-web:
	rm -rf build-web
