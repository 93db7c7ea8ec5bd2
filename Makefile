# The two commands of the README, and their companions.
#   make run       install what running needs, build the program alone, start it
#   make test      install what the suite needs, build everything, run the whole suite
#   make sanitize  the suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz      each fuzzer for FUZZ_SECONDS (default 60)
#   make bench     the benchmarks, each printing its ratio against its reference
#   make deb       a Debian package of the program, in $(BUILD)/
#   make design    the card page in Qt Designer; a changed form is converted back into
#                  template/card.page.xml when Designer closes

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DKPX_WERROR=ON
endif

# The build tool's own make runs below this one; without this every step of it announces the
# directory it enters. Compiler warnings still show.
MAKEFLAGS += --no-print-directory

configure = cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) >/dev/null

.PHONY: all deps deps-test build run test sanitize fuzz bench deb design clean

all: build

deps:
	@bash scripts/install-deps run

deps-test:
	@bash scripts/install-deps test

build: deps-test
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j$(JOBS)

run: deps
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j$(JOBS) --target kpx360-setup
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: no display (DISPLAY is not set); run it under Xvfb: xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/bin/kpx360-setup"; \
	  exit 1; \
	fi
	@$(BUILD)/bin/kpx360-setup

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

sanitize: deps-test
	@$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DKPX_SANITIZE=ON -DKPX_BENCH=OFF)
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS)

fuzz: deps-test
	@CC=clang CXX=clang++ $(call configure,$(FUZZ_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKPX_FUZZ=ON)
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)
	@bash scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; [ "$$(basename $$b)" = bench_startup ] && continue; \
	  echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen "$$b" || exit 1; done
	@echo "== bench_startup under Xvfb and openbox"; bash bench/startup-x11.sh $(BUILD)/bin/bench_startup

deb: deps-test
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j$(JOBS) --target kpx360-setup kpx360-page
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls kpx360-setup_*.deb

DESIGNER ?= /usr/lib/qt6/bin/designer
PAGE ?= template/card.page.xml

design:
	@bash scripts/install-deps design
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j$(JOBS) --target kpx360-page kpxcardpage
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make design: no display (DISPLAY is not set)"; exit 1; \
	fi
	@$(BUILD)/bin/kpx360-page to-ui $(PAGE) $(BUILD)/card.ui
	@cp $(BUILD)/card.ui $(BUILD)/card.opened.ui
	@QT_PLUGIN_PATH=$(CURDIR)/$(BUILD)/plugins $(DESIGNER) $(BUILD)/card.ui
	@if cmp -s $(BUILD)/card.ui $(BUILD)/card.opened.ui; then \
	  echo "make design: the form is unchanged"; \
	else \
	  $(BUILD)/bin/kpx360-page from-ui $(BUILD)/card.ui $(PAGE) && echo "make design: $(PAGE) updated"; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
