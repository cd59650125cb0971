# The two set-up commands: `make play` and `make test`; `make package` makes the Debian package.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test test-whole test-sanitize test-portable build deps bench fuzz package clean

deps:
	@bash scripts/install-deps.sh test

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only what building and playing need: no test, fuzz or benchmark libraries.
play:
	@bash scripts/install-deps.sh play
	@cmake --preset default -DBUILD_TESTING=OFF -DSKYFANG_BENCH=OFF >/dev/null
	@cmake --build --preset default -j $(JOBS)
	./build/skyfang $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

# Every test program run whole, all its cases in one process, as a debugger runs it.
test-whole: build
	@bash scripts/run-tests-whole.sh build/tests

# The program, its data and its desktop files as a .deb in build-package/.
package:
	@bash scripts/install-deps.sh package
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cd build-package && cpack

# Every test under the address, undefined-behaviour and leak sanitizers; the preset
# names the leak suppressions (third-party libraries only) and makes every finding fatal.
test-sanitize: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# Clang with the reference routines only: the pixel code without any vector routine.
test-portable: deps
	@cmake --preset portable >/dev/null
	@cmake --build --preset portable -j $(JOBS) --target test_display test_effects test_rm
	ctest --preset portable -j $(JOBS) -L '^(display|effects|rm)$$'

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

# Each fuzz target under libFuzzer for FUZZ_SECONDS on a working copy of its seed
# corpus; inputs that fail land in build-fuzz/findings/NAME. A target that does
# not build with clang is reported and skipped.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= xfile bmp wave midi input_script replay options
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSKYFANG_FUZZ=ON -DBUILD_TESTING=OFF -DSKYFANG_BENCH=OFF >/dev/null
	@for t in $(FUZZ_TARGETS); do \
	  if ! cmake --build build-fuzz -j $(JOBS) --target fuzz_$$t >build-fuzz/build_$$t.log 2>&1; then \
	    echo "== fuzz_$$t does not build (build-fuzz/build_$$t.log)"; continue; fi; \
	  mkdir -p build-fuzz/work/$$t build-fuzz/findings/$$t; \
	  cp -n fuzz/corpus/$$t/* build-fuzz/work/$$t/; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/fuzz_$$t build-fuzz/work/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/findings/$$t/ 2>&1 | grep -E "^#[0-9]+.*DONE|ERROR|stat::number_of_executed_units|cov:" | tail -3; \
	done

clean:
	rm -rf build build-debug build-portable build-fuzz build-package
