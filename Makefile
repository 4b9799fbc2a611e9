# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja
# The project's own checks treat warnings as errors; `play`, `bench` and plain cmake builds do not.
CHECK_FLAGS = -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: deps play test test-plain test-sanitize bench fuzz format clean

deps:
	bash scripts/install-deps.sh

play:
	bash scripts/install-deps.sh --play
	cmake -S . -B build/release $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTREVALON_TESTS=OFF -DTREVALON_BENCH=OFF
	cmake --build build/release -j $(JOBS) --target trevalon
	./build/release/trevalon $(ARGS)

test: deps test-plain test-sanitize

test-plain:
	cmake -S . -B build/test $(CMAKE_FLAGS) $(CHECK_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVALON_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B build/asan $(CMAKE_FLAGS) $(CHECK_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DTREVALON_SANITIZE=ON -DTREVALON_BENCH=OFF
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTREVALON_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target trevalon_bench
	./build/bench/trevalon_bench $(BENCH_ARGS)

fuzz:
	bash scripts/install-deps.sh --fuzz
	cmake -S fuzz -B build/fuzz $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build build/fuzz -j $(JOBS)
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
