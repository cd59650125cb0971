# The two set-up commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test test-portable build deps bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/skyfang $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

# Clang with the reference routines only: the pixel code without any vector routine.
test-portable: deps
	@cmake --preset portable >/dev/null
	@cmake --build --preset portable -j $(JOBS) --target test_display test_effects test_rm
	ctest --preset portable -j $(JOBS) -L '^(display|effects|rm)$$'

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-debug build-portable
