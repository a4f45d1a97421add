# Thin wrapper over CMake: one build tree, which builds the page tree (Emscripten) itself.
NATIF   := build/natif
FUZZ    := build/fuzz
FUZZ_SECONDS ?= 60
CONFORMITE := ../shared/conformance
JOBS    ?= $(shell nproc)
PREFIX  ?= /usr/local

.PHONY: all deps configurer natif page navigateur test bench hote run fuzz livrables install unicode paquet

all: natif

deps:
	@bash scripts/installer-dependances.sh

configurer: deps
	cmake -S . -B $(NATIF) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Everything: the page tree first wherever the page is embedded, served or measured.
natif: configurer
	cmake --build $(NATIF) -j $(JOBS)

# The page alone, in build/natif/page.
page: configurer
	cmake --build $(NATIF) --target page -j $(JOBS)

test: natif navigateur
	ctest --test-dir $(NATIF) --output-on-failure -j $(JOBS)

bench: natif navigateur
	@for b in $$(cat $(NATIF)/bench/benchs.txt 2>/dev/null); do echo "== $$b"; $(NATIF)/bench/$$b || exit 1; done
	@cmake --build $(NATIF) --target bancs_navigateur
	@echo "== fenêtre réelle (WebKitGTK, écran virtuel)"; \
	  host/essai/sous_xvfb.sh $(NATIF)/host/banc/banc_fenetre 2>/dev/null

# Every libFuzzer target for FUZZ_SECONDS each, seeded with the inputs of the conformance cases.
fuzz: deps
	cmake -S bench/fuzz -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)
	@mkdir -p $(FUZZ)/graines && $(FUZZ)/extraire_graines $(FUZZ)/graines $(CONFORMITE)/*.jsonl
	@mkdir -p $(FUZZ)/corpus/lire_classeur_fuzz && \
	  $(FUZZ)/graines_classeur $(FUZZ)/corpus/lire_classeur_fuzz
	@for f in $$(cat $(FUZZ)/fuzzs.txt); do echo "== $$f"; mkdir -p $(FUZZ)/corpus/$$f; \
	  $(FUZZ)/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -dict=bench/fuzz/json.dict \
	    -print_final_stats=1 $(FUZZ)/corpus/$$f $(FUZZ)/graines || exit 1; done

# Node modules of the browser tests (playwright-core), installed again only when the lock changes.
navigateur: tests/navigateur/node_modules/.installe
tests/navigateur/node_modules/.installe: tests/navigateur/package-lock.json | deps
	cd tests/navigateur && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# core/src/json/imprimable.cpp again from the Unicode data named in scripts/unicode/package.json
# (npm only here: the generated file is committed, the build does not need it).
unicode: scripts/unicode/node_modules/.installe
	node scripts/unicode/generer_imprimable.mjs
scripts/unicode/node_modules/.installe: scripts/unicode/package-lock.json
	cd scripts/unicode && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# The desktop window (and the page it embeds) alone.
hote: configurer
	cmake --build $(NATIF) --target vidu-v -j $(JOBS)

run: hote
	$(NATIF)/host/vidu-v

# What is installed and packed: the window (and the page it embeds), the norms tool and the blank
# workbook that it writes.
livrables: configurer
	cmake --build $(NATIF) --target vidu-v vidu-v-normes classeur_vierge -j $(JOBS)

# The executables, desktop entry, icons, AppStream description, manual pages, the norms guide and
# the blank workbook under PREFIX (DESTDIR honoured).
install: livrables
	cmake --install $(NATIF) --prefix $(PREFIX) --component vidu-v

# The Debian package (build/natif/paquet/vidu-v_<version>_<arch>.deb): the same files under /usr;
# dependencies computed by dpkg-shlibdeps from both executables.
paquet: livrables
	cd $(NATIF) && cpack --config CPackConfig.cmake
