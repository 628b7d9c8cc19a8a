# Tarnel: `make run` builds and starts the editor, `make test` builds and runs
# the tests headless. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
FILE ?=

# ccache hits across checkouts in other folders (CI clones afresh).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Both builds (this one and the sanitizer build) stay in the cache together,
# with room for a few versions of each (one of each is under 1 GB), and the
# cache stays small beside the builds themselves on a small disk. A size set
# in ccache's own configuration wins.
ifneq ($(shell ccache -p 2>/dev/null | grep -v '^(default)' | grep -c ' max_size = '),1)
export CCACHE_MAXSIZE := 8G
endif

ROOT_ENV := $(if $(filter 0,$(shell id -u)),QTWEBENGINE_DISABLE_SANDBOX=1,)

# A second build with AddressSanitizer and UndefinedBehaviorSanitizer, made with
# clang so that the same build also holds the libFuzzer harnesses.
SANITIZE_BUILD ?= build-sanitize
FUZZ_TIME ?= 60
FUZZ ?=

.PHONY: deps configure build run test bench clean sanitize sanitize-build fuzz

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(ROOT_ENV) $(BUILD)/bin/tarnel $(if $(FILE),"$(FILE)",)

# Every row that did not run is named with why; one that skipped for a package
# the set-up installs fails the run.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300
	@bash scripts/check-skips.sh $(BUILD)

sanitize-build: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNEL_FUZZ=ON; fi
	@bash -c 'source scripts/sanitizer-env.sh && cmake --build $(SANITIZE_BUILD) -j $(JOBS)'

# The whole test suite in the sanitizer build.
sanitize: sanitize-build
	@bash -c 'source scripts/sanitizer-env.sh && cd $(SANITIZE_BUILD) && \
	  QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600'
	@bash scripts/check-skips.sh $(SANITIZE_BUILD)

# Every fuzz harness (or those named in FUZZ) for FUZZ_TIME seconds each.
fuzz: sanitize-build
	@bash scripts/fuzz.sh $(SANITIZE_BUILD) $(FUZZ_TIME) $(FUZZ)

bench: configure
	@$(ROOT_ENV) bash scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
