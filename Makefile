# The two commands of the README, and their companions.
#   make run       install what is missing, build, start the program
#   make test      install what is missing, build, run the whole suite
#   make sanitize  the suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz      each fuzzer for FUZZ_SECONDS (default 60)
#   make bench     the benchmarks, each printing its ratio against its reference

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DKPX_WERROR=ON
endif

.PHONY: all deps deps-test build run test sanitize fuzz bench clean

all: build

deps:
	@bash scripts/install-deps run

deps-test:
	@bash scripts/install-deps test

build: deps-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: no display (DISPLAY is not set); run it under Xvfb: xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/bin/kpx360-setup"; \
	  exit 1; \
	fi
	@$(BUILD)/bin/kpx360-setup

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

sanitize: deps-test
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKPX_SANITIZE=ON -DKPX_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS)

fuzz: deps-test
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKPX_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)
	@bash scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen "$$b" || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
