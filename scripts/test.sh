#!/usr/bin/env bash
# Sets up a fresh Debian machine, checks that every C++ file is formatted
# (scripts/check-format.sh), builds picpuzzle with the address and undefined-behaviour
# sanitizers and warnings as errors, and runs every test. Benchmarks are built but not run
# (see bench/). The sources of each target are compiled in unity batches, which parse the
# headers they share once (docs/testing.md).
#   --clang   builds with clang++ and LLVM's libc++ instead (as a phone build does), in
#             build/clang; benchmarks are left out there (Debian's library is built for GCC).
#             Each source is compiled on its own there, so one that leans on an #include of
#             a neighbour in its batch fails there.
# JOBS=N builds and runs tests N at a time (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
# LLVM's linker links the sanitized programs in under half the time of the default one.
configure=(-DCMAKE_BUILD_TYPE=Debug -DPICPUZZLE_SANITIZE=ON -DPICPUZZLE_BENCH=OFF
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
case "${1:-}" in
  "") configure+=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16) ;;
  --clang)
    build=build/clang
    configure+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPICPUZZLE_LIBCXX=ON)
    ;;
  *)
    echo "usage: scripts/test.sh [--clang]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
bash scripts/check-format.sh
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja "${configure[@]}"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
