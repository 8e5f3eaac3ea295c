# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10

SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Sub-makes (CMake's generated Makefiles) do not announce the folders they enter.
MAKEFLAGS += --no-print-directory

# The programs a user runs; `make run` builds only these, the tests are built by `make test`.
PROGRAMS = tile16 tile4 askdoc

.PHONY: all setup configure build programs run test test-sanitize fuzz configure-sanitize

all: build

# The packages are checked once per build folder, and again when the list changes.
DEPS_STAMP = $(BUILD_DIR)/.packages-checked

setup: $(DEPS_STAMP)

$(DEPS_STAMP): scripts/setup-deps
	@scripts/setup-deps
	@mkdir -p $(BUILD_DIR) && touch $@

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVEXTRA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)

run: programs
	@$(BUILD_DIR)/bin/tile16 8

# The whole suite, then the same suite built with address and undefined-behaviour checks
# together with a short run of every fuzz target; the last lines are ctest's summary.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

configure-sanitize: setup
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXTRA_SANITIZE=ON -DVEXTRA_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_RUN_SECONDS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: FUZZ_RUN_SECONDS = $(TEST_FUZZ_SECONDS)
# The release tests package and install what the normal build made; they do not run here. The
# fuzz targets run after the rest, so that they do not load the machine under the timed
# terminal and window tests.
test-sanitize: configure-sanitize
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E '^release\.' -LE fuzz
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L fuzz


# Every fuzz target for FUZZ_SECONDS (60 by default).
fuzz: FUZZ_RUN_SECONDS = $(FUZZ_SECONDS)
fuzz: configure-sanitize
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -L fuzz -j $(JOBS)

# Installing: the programs (stripped), their manual pages and the demo go under PREFIX; the list
# of the files installed goes to $(BUILD_DIR)/install_manifest.txt and the folders the install
# created to $(BUILD_DIR)/install_dirs.txt, which `make uninstall` removes again: the files,
# then those folders where they are empty. `make package` builds the Debian package
# $(BUILD_DIR)/vextra-utilities_VERSION_ARCH.deb.
PREFIX ?= /usr/local

.PHONY: install uninstall package

install: build
	@scripts/install-tree $(BUILD_DIR) $(PREFIX)

uninstall:
	@scripts/uninstall-tree $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack
