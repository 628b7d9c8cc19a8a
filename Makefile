# Tarnel: `make run` builds and starts the editor, `make test` builds and runs
# the tests headless. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
FILE ?=

# ccache hits across checkouts in other folders (CI clones afresh).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

ROOT_ENV := $(if $(filter 0,$(shell id -u)),QTWEBENGINE_DISABLE_SANDBOX=1,)

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(ROOT_ENV) $(BUILD)/bin/tarnel $(if $(FILE),"$(FILE)",)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

bench: configure
	@bash scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
