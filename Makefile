# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
# The shared ABC collections the corpus tests read (see the README).
CORPUS := $(or $(FIDDLECREST_CORPUS),$(CURDIR)/../shared/corpus)

.PHONY: run test build program deps configure clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# Everything: the program, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone; its Ghostscript helper and the core library are its
# dependencies, so they come with it, and no test or benchmark is built.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target fiddlecrest

run: program
	scripts/run-program $(BUILD_DIR)/fiddlecrest

test: build
	@test -d "$(CORPUS)" || echo "No ABC corpus at $(CORPUS): the corpus tests are skipped (set FIDDLECREST_CORPUS to run them)."
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD_DIR)
