#!/usr/bin/env bash
# Builds the optimised player and tools in build/release (without tests or benchmarks),
# quietly, for the scripts that run the game many times (kill-test.sh, soak.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICPUZZLE_TESTS=OFF \
  -DPICPUZZLE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" >/dev/null
