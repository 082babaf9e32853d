# Two commands for a newcomer: `make demo` and `make test`.
BUILD ?= build
# The same sources built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets beside the tests.
SANITIZE_BUILD ?= $(BUILD)-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The end-to-end tests mostly wait for the program's screen, so twice as
# many tests as processors keep the processors busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE_FLAGS ?=
SANITIZE_CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
# The Windows program, cross-built with mingw-w64 and tested under wine.
WIN_BUILD ?= $(BUILD)-win
WIN_CMAKE_FLAGS ?=

# -O1 keeps the sanitized program quick (the tests' own code is built
# unoptimised, as in every build: tests/CMakeLists.txt); line tables are all
# a report's stack needs.
SANITIZE_CONFIG = -DCMAKE_CXX_COMPILER=clang++ -DKT3_FUZZ=ON -DKT3_BUILD_BENCH=OFF \
	-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
# The first report fails its test (the build makes every report fatal);
# leaks count too.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build sanitize-build test fuzz demo bench clean
# One target at a time even under `make -j`: the compilers that the
# dependencies' target installs must be there before any folder is
# configured (each build runs its own jobs in parallel).
.NOTPARALLEL:
.PHONY: windows-deps windows-build windows test-windows

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# The end-to-end tests of the Windows program call the Linux build's kt3sim.
# No debugging symbols (the zip goes without them): a quarter less to build.
$(WIN_BUILD)/build.ninja:
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
		-DKT3_HOST_BUILD_DIR=$(abspath $(BUILD)) $(WIN_CMAKE_FLAGS)

$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(SANITIZE_CONFIG) $(SANITIZE_CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

sanitize-build: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

windows-deps:
	@scripts/install-deps windows

windows-build: windows-deps $(WIN_BUILD)/build.ninja
	cmake --build $(WIN_BUILD) -j $(JOBS)

# dist/kt3prog-windows.zip
windows: windows-deps $(WIN_BUILD)/build.ninja
	cmake --build $(WIN_BUILD) -j $(JOBS) --target windows_zip

# The three suites (as built, sanitized, and the Windows program under wine)
# run even when one fails, so that one run shows every failure. The
# sanitizer and Windows folders build in the background, on the processor
# time that the first build and the suites leave idle: scripts/run-tests.
test: windows-deps $(BUILD)/build.ninja $(SANITIZE_BUILD)/build.ninja $(WIN_BUILD)/build.ninja
	@SANITIZE_ENV="$(SANITIZE_ENV)" exec scripts/run-tests $(BUILD) $(SANITIZE_BUILD) $(WIN_BUILD) \
		$(JOBS) $(TEST_JOBS)

# The Windows program's unit, screen and end-to-end tests under wine (its
# end-to-end tests use the Linux build's kt3sim).
test-windows: build windows-build
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

fuzz: sanitize-build
	@$(SANITIZE_ENV) scripts/run-fuzzers $(SANITIZE_BUILD) $(FUZZ_SECONDS)

demo: build
	@scripts/demo $(BUILD)

bench: build
	@scripts/run-benchmarks $(BUILD)

# Long runs, not part of `make test`: 500 programming, verification and
# reading cycles against kt3sim, then 10 000 random keys through the whole
# program, as built and under the sanitizers; each fails on a fault or on
# memory that grows. SOAK_SEED=N repeats a run of keys.
SOAK_SEED ?=
.PHONY: soak
soak: configure $(SANITIZE_BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target soak_link soak_keys
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target soak_keys
	$(BUILD)/soak/soak_link
	$(BUILD)/soak/soak_keys $(SOAK_SEED:%=--seed %)
	$(SANITIZE_ENV) $(SANITIZE_BUILD)/soak/soak_keys $(SOAK_SEED:%=--seed %)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WIN_BUILD)
