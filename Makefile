# Thin wrapper over CMake: one native build tree, one page (Emscripten) build tree.
NATIF   := build/natif
EMSCRIPTEN_DIR := build/emscripten
FUZZ    := build/fuzz
FUZZ_SECONDS ?= 60
CONFORMITE := ../shared/conformance
JOBS    ?= $(shell nproc)
PREFIX  ?= /usr/local
# Debian's Emscripten optimizer needs its node modules.
export NODE_PATH := /usr/share/nodejs

.PHONY: all deps natif page navigateur test bench hote run fuzz install unicode paquet
# Prerequisites run in order even under `make -j`: the native tree embeds the page built before it.
.NOTPARALLEL:

all: natif page

deps:
	@bash scripts/installer-dependances.sh

natif: deps
	cmake -S . -B $(NATIF) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIF) -j $(JOBS)

page: deps
	emcmake cmake -S . -B $(EMSCRIPTEN_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(EMSCRIPTEN_DIR) -j $(JOBS)

# The page first: the desktop host embeds build/page.
test: page natif navigateur
	ctest --test-dir $(NATIF) --output-on-failure -j $(JOBS)

# The page tree's bench module first: the window bench embeds it (lire_normes alone, in WebKit).
bench: page natif navigateur
	cmake --build $(EMSCRIPTEN_DIR) --target banc_lire_normes -j $(JOBS)
	cmake -S . -B $(NATIF) >/dev/null
	cmake --build $(NATIF) --target banc_fenetre -j $(JOBS)
	@for b in $$(cat $(NATIF)/bench/benchs.txt 2>/dev/null); do echo "== $$b"; $(NATIF)/bench/$$b || exit 1; done
	@echo "== page (Chromium)"; node tests/navigateur/banc_page.mjs
	@echo "== frappe (Chromium)"; node tests/navigateur/banc_frappe.mjs
	@echo "== chemin des normes (Chromium)"; node tests/navigateur/banc_normes.mjs
	@echo "== fenêtre réelle (WebKitGTK, écran virtuel)"; \
	  host/tests/sous_xvfb.sh $(NATIF)/host/banc/banc_fenetre 2>/dev/null

# Every libFuzzer target for FUZZ_SECONDS each, seeded with the inputs of the conformance cases.
fuzz: deps
	cmake -S bench/fuzz -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)
	@mkdir -p $(FUZZ)/graines && $(FUZZ)/extraire_graines $(FUZZ)/graines $(CONFORMITE)/*.jsonl
	@for f in $$(cat $(FUZZ)/fuzzs.txt); do echo "== $$f"; mkdir -p $(FUZZ)/corpus/$$f; \
	  $(FUZZ)/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -dict=bench/fuzz/json.dict \
	    -print_final_stats=1 $(FUZZ)/corpus/$$f $(FUZZ)/graines || exit 1; done

# Node modules of the browser tests (playwright-core), installed again only when the lock changes.
navigateur: tests/navigateur/node_modules/.installe
tests/navigateur/node_modules/.installe: tests/navigateur/package-lock.json
	cd tests/navigateur && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# core/src/json/imprimable.cpp again from the Unicode data named in scripts/unicode/package.json
# (npm only here: the generated file is committed, the build does not need it).
unicode: scripts/unicode/node_modules/.installe
	node scripts/unicode/generer_imprimable.mjs
scripts/unicode/node_modules/.installe: scripts/unicode/package-lock.json
	cd scripts/unicode && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# The desktop window: the page first (the host embeds build/page), then only the host.
hote: page
	cmake -S . -B $(NATIF) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIF) --target vidu-v -j $(JOBS)

run: hote
	$(NATIF)/host/vidu-v

# The executable, its desktop entry, icons and AppStream description under PREFIX (DESTDIR honoured).
install: hote
	cmake --install $(NATIF) --prefix $(PREFIX) --component vidu-v

# The Debian package (build/natif/paquet/vidu-v_<version>_<arch>.deb): executable, desktop entry,
# icons, AppStream description; dependencies computed by dpkg-shlibdeps.
paquet: hote
	cd $(NATIF) && cpack --config CPackConfig.cmake
