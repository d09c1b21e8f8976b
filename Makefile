# The two commands of the README. Both install what is missing, configure and build.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench format clean firmware test-asan fuzz fuzz-build deb shots

all: build

deps:
	@scripts/install-deps

# Each build is a preset of CMakePresets.json; BUILD and the like only move it.
configure: deps
	@cmake -S . --preset default -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program: the tests and benchmarks are for make test and make bench.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavelo
	$(BUILD)/src/app/tavelo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The serial bridge's firmware: $(BUILD)/firmware/bridge.elf and bridge.hex.
firmware: deps
	@$(MAKE) --no-print-directory -C firmware/bridge OUT=$(abspath $(BUILD))/firmware

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build directory of its own whose flags are all set here: nothing of
# CMAKE_FLAGS or of the normal build comes along.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

test-asan: deps
	@cmake -S . --preset sanitize -B $(ASAN_BUILD) $(ASAN_CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets, built with clang in their own directory. Each runs for
# FUZZ_SECONDS from its seed corpus; what it finds is kept under build-fuzz.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_lcdmodule fuzz_textfile fuzz_numbertext fuzz_romtext fuzz_displayprotocol
FUZZ_TARGETS = $(FUZZERS) fuzz_lcdseeds

fuzz-build: deps
	@cmake -S . --preset fuzz -B $(FUZZ_BUILD) $(FUZZ_CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	@$(FUZZ_BUILD)/fuzz/fuzz_lcdseeds $(FUZZ_BUILD)/seeds/fuzz_lcdmodule
	@for f in $(FUZZERS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$f $(FUZZ_BUILD)/crashes/$$f $(FUZZ_BUILD)/seeds/$$f; \
		seeds=$(FUZZ_BUILD)/seeds/$$f; [ -d fuzz/corpus/$$f ] && seeds="$$seeds fuzz/corpus/$$f"; \
		echo "== $$f, $(FUZZ_SECONDS) s"; \
		$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/crashes/$$f/ $(FUZZ_BUILD)/corpus/$$f $$seeds \
			|| exit 1; \
	done

# The Debian package, from a build of its own installed under /usr; the .deb
# lands in $(DEB_BUILD)/packages.
DEB_BUILD ?= build-deb

deb: deps
	@cmake -S . --preset package -B $(DEB_BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/packages/*.deb

# The screenshots of the README, rendered on the offscreen platform.
shots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavelo_shots
	QT_QPA_PLATFORM=offscreen $(BUILD)/docs/shots/tavelo_shots docs/screenshots

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
