# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10

# The leak checker does not follow the dynamic TLS blocks of libraries that are loaded and
# unloaded while a program runs (SDL's audio back end for a beep): with clang 14 and glibc 2.36
# it found a stale block at exit and crashed scanning it ("Tracer caught signal 11"), most often
# when the processors were busy. intercept_tls_get_addr=0 leaves those blocks out of its roots;
# fewer roots can only report more leaks, never hide one.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Sub-makes (CMake's generated Makefiles) do not announce the folders they enter.
MAKEFLAGS += --no-print-directory

# The programs a user runs; `make run` builds only these, the tests are built by `make test`.
PROGRAMS = tile16 tile4 askdoc

WEB_DIR ?= build-web
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Debian's emscripten finds its Node modules (acorn) only through Debian's module folder.
WEB_ENV = NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8016

.PHONY: all setup configure build programs run test test-sanitize fuzz configure-sanitize
.PHONY: setup-web web web-run test-web test-sanitize-suite test-fuzz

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

# The web page: the programs built to WebAssembly with Debian's emscripten, and the site in
# $(WEB_DIR)/site (index.html, the programs' .js and .wasm, and the single file vextra.html).
# The glyph tables come from the native build's font generator.
# Checked once per web build folder, and again when the list or the lockfile changes or the
# tests' Node packages are missing.
WEB_DEPS_STAMP = $(WEB_DIR)/.packages-checked

setup-web: $(WEB_DEPS_STAMP)

$(WEB_DEPS_STAMP): scripts/setup-deps tests/web/package-lock.json \
    $(if $(wildcard tests/web/node_modules/.package-lock.json),,FORCE)
	@scripts/setup-deps web
	@mkdir -p $(WEB_DIR) && touch $@

.PHONY: FORCE
FORCE:

web: configure setup-web
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vx_fonts
	@$(WEB_ENV) cmake -S . -B $(WEB_DIR) -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DVEXTRA_WERROR=$(WERROR) \
	  -DVEXTRA_GLYPH_TABLES=$(CURDIR)/$(BUILD_DIR)/services/fonts/glyph_tables.cpp >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)
	@echo "The page is in $(WEB_DIR)/site: open $(WEB_DIR)/site/vextra.html, or make web-run."

# Serves the site on $(WEB_HOST):$(WEB_PORT) until interrupted; opens nothing by itself.
web-run: web
	node web/serve.js $(WEB_DIR)/site $(WEB_HOST) $(WEB_PORT)

# The page in Chromium against the native programs (headless snapshots, askdoc in tmux), with
# Node's own test runner; it needs `make build` and `make web` done.
test-web: setup-web
	VEXTRA_BUILD_DIR=$(CURDIR)/$(BUILD_DIR) VEXTRA_WEB_DIR=$(CURDIR)/$(WEB_DIR) node --test tests/web/

# The whole suite, then the same suite built with address and undefined-behaviour checks
# together with a short run of every fuzz target, then the web page in Chromium. Every suite
# runs even when one before it failed; the last line says whether all passed, or which failed.
test: build web
	@failed=; \
	(cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)) || failed="$$failed normal"; \
	$(MAKE) --no-print-directory test-sanitize-suite || failed="$$failed sanitizer"; \
	$(MAKE) --no-print-directory test-fuzz || failed="$$failed fuzz"; \
	$(MAKE) --no-print-directory test-web || failed="$$failed page"; \
	if [ -n "$$failed" ]; then \
	  echo "make test: failed:$$failed (of normal, sanitizer, fuzz, page)"; exit 1; \
	fi; \
	echo "make test: every suite passed (normal, sanitizer, fuzz, page)"

configure-sanitize: setup
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXTRA_SANITIZE=ON -DVEXTRA_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_RUN_SECONDS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)

# The release tests package and install what the normal build made; they do not run here. The
# fuzz targets run after the rest, so that they do not load the machine under the timed
# terminal and window tests.
test-sanitize: test-sanitize-suite test-fuzz

test-sanitize test-sanitize-suite test-fuzz: FUZZ_RUN_SECONDS = $(TEST_FUZZ_SECONDS)
test-sanitize-suite: configure-sanitize
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E '^release\.' -LE fuzz

test-fuzz: configure-sanitize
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

# Both build only what they install, not the tests.
install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target installed_files
	@scripts/install-tree $(BUILD_DIR) $(PREFIX)

uninstall:
	@scripts/uninstall-tree $(BUILD_DIR)

package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target installed_files
	cd $(BUILD_DIR) && cpack
