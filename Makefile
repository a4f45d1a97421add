# Thin wrapper over CMake: one native build tree, one page (Emscripten) build tree.
NATIF   := build/natif
EMSCRIPTEN_DIR := build/emscripten
JOBS    ?= $(shell nproc)
PREFIX  ?= /usr/local
# Debian's Emscripten optimizer needs its node modules.
export NODE_PATH := /usr/share/nodejs

.PHONY: all deps natif page test bench run fuzz install

all: natif page

deps:
	@bash scripts/installer-dependances.sh

natif: deps
	cmake -S . -B $(NATIF) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIF) -j $(JOBS)

page: deps
	emcmake cmake -S . -B $(EMSCRIPTEN_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(EMSCRIPTEN_DIR) -j $(JOBS)

test: natif page
	ctest --test-dir $(NATIF) --output-on-failure -j $(JOBS)

bench: natif
	@for b in $$(cat $(NATIF)/bench/benchs.txt 2>/dev/null); do echo "== $$b"; $(NATIF)/bench/$$b || exit 1; done

run: deps
	@echo "La fenêtre de VIDU-V n'est pas encore construite : seul le cœur de calcul existe pour l'instant." >&2
	@exit 1
