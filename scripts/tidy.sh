#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the project's own sources, on the
# compilation database of a clang build (build/tidy, configured here when missing). Any
# finding fails the run. Slow (minutes): run it by hand, not in CI.
#   scripts/tidy.sh [FILE-REGEX]    only the sources matching the regex (default: all)
# JOBS=N limits the parallel runs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

build=build/tidy
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICPUZZLE_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPICPUZZLE_LIBCXX=ON
fi
# The generated table code must exist before its users are read.
cmake --build "$build" --target table -j "$jobs"
run-clang-tidy-14 -p "$build" -quiet -j "$jobs" "${1:-$PWD/(src|tools|tests|bench)/.*\.cpp$}"
