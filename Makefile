# The everyday commands. CMake does the work; see CMakePresets.json.

PRESET ?= release
BUILD := $(if $(filter release,$(PRESET)),build,build-$(PRESET))
# How many compilers, tests or fuzzers run at once.
JOBS ?= $(shell getconf _NPROCESSORS_ONLN)
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
# Puts the C++ sources in $sources. Where git cannot list them, as in a checkout that another user
# owns, it stops the command, so that clang-format is never left to read its standard input.
SOURCES = sources=$$(git ls-files '*.cc' '*.h') && \
          { [ -n "$$sources" ] || { echo "git lists no C++ sources" >&2; exit 1; }; }
# What scripts/setup is to install: what the build needs, and what the commands asked for need.
NEEDS = build $(if $(filter clang,$(PRESET)),clang) $(patsubst fuzzers,fuzz,$(patsubst check-%,%,$(filter demo bench test fuzzers fuzz lint format check-format check-layers,$(MAKECMDGOALS))))

.PHONY: all configure demo bench test fuzzers fuzz format check-format check-layers lint clean

all: configure
	cmake --build $(BUILD) --parallel $(JOBS) --target programs

configure:
	@scripts/setup $(NEEDS)
	cmake --preset $(PRESET) $(if $(filter test lint,$(MAKECMDGOALS)),-DBUILD_TESTING=ON) $(CMAKE_OPTIONS)

demo: all
	$(MAKE) -C examples run KIT=$(CURDIR)/$(BUILD)/bin/ OUT=$(CURDIR)/$(BUILD)/demo \
	        RUN=$(CURDIR)/scripts/run-on-board

bench: all
	bench/run $(BUILD)

test: configure
	cmake --build $(BUILD) --parallel $(JOBS)
	ctest --test-dir $(BUILD) --parallel $(JOBS) --output-on-failure --no-tests=error

fuzzers: configure
	cmake --preset fuzz $(CMAKE_OPTIONS)
	cmake --build build-fuzz --parallel $(JOBS) --target fuzzers

# The seeds come from the ordinary programs, which get through the transcripts far sooner.
fuzz: all fuzzers
	test -d build-fuzz/fuzz/seeds || fuzz/collect-seeds $(BUILD) build-fuzz
	JOBS=$(JOBS) fuzz/run build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format:
	@scripts/setup format
	@$(SOURCES) && clang-format -i $$sources

check-format:
	@scripts/setup format
	@$(SOURCES) && clang-format --dry-run --Werror $$sources

check-layers:
	@scripts/setup layers
	@scripts/check-layers

# The fuzz build is configured too, for the sources that only it compiles.
lint: configure
	cmake --preset fuzz $(CMAKE_OPTIONS)
	scripts/lint $(BUILD) build-fuzz $(JOBS)

clean:
	rm -rf build build-*
