#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds picpuzzle with the address and undefined-behaviour
# sanitizers, and runs every test. Benchmarks are built but not run (see bench/).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICPUZZLE_SANITIZE=ON -DPICPUZZLE_BENCH=OFF
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs"
