# The two commands of the README. Both install what is missing, configure and build.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench format clean firmware

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
