#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds picpuzzle and starts the game.
# Extra arguments go to the player (see: build/release/bin/picpuzzle --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICPUZZLE_TESTS=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/bin/picpuzzle "$@"
