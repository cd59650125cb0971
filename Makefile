# The two set-up commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test build deps bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/skyfang $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-debug
