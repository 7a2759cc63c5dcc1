# Velour: the two commands a fresh machine needs are `make run` and `make test`.
# Every entry point installs missing Debian packages first, then configures and
# builds what it needs.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DVELOUR_WERROR=ON
endif

.PHONY: run test bench asan fuzz deps clean

deps:
	@scripts/install-deps

build/CMakeCache.txt: | deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

# The showcase in an SDL2 window when there is a display; otherwise headless,
# ending with a screenshot.
# The showcase starts in our disk skin with the window menu's skin list;
# `make run ARGS=` starts it bare, as its description has it.
ARGS ?= --skin Garnet --skin-dir assets/skins --skin-menu

run: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS) --target showcase
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./build/app/showcase $(ARGS); \
	else \
	  ./build/app/showcase --headless --screenshot build/showcase.png $(ARGS) && \
	  echo "make run: no display, so the showcase ran headless and wrote build/showcase.png"; \
	fi

test: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOUR_BENCH=ON -DVELOUR_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	scripts/run-benchmarks build-bench

asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELOUR_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOUR_FUZZ=ON -DVELOUR_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	@echo "Fuzz targets are in build-fuzz/fuzz/; run one from its seed corpus, new inputs going to a scratch folder:"
	@echo "  mkdir -p build-fuzz/corpus/png && build-fuzz/fuzz/fuzz_png build-fuzz/corpus/png fuzz/corpus/png"

clean:
	rm -rf build build-bench build-asan build-fuzz
