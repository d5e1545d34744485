#!/usr/bin/env bash
# Builds the tests that touch threads with ThreadSanitizer, in their own build folder, and runs
# them: the main-thread queue, the singletons, the analytics dependency check that continues on
# the main thread, routine handles and event handler lists changed from several threads, sprites
# decoded on worker threads (with the rest of the core and SDK tests, which cost little more).
# Any data race or lock-order problem fails the run.
#
#   scripts/tsan.sh             # build/tsan, 4 jobs
#   BUILD=out/tsan JOBS=2 scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/tsan}
jobs=${JOBS:-4}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICPUZZLE_TSAN=ON \
  -DPICPUZZLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target core_tests sdk_tests engine_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# Newer kernels randomise more address bits than this ThreadSanitizer can map around; running
# without address randomisation avoids its "unexpected memory mapping" failure.
run() {
  if command -v setarch >/dev/null; then
    setarch "$(uname -m)" -R "$@"
  else
    "$@"
  fi
}

# Every core and SDK test (they are quick); of the engine's, the handler lists.
run "$build/bin/core_tests" --gtest_brief=1
run "$build/bin/sdk_tests" --gtest_brief=1
run "$build/bin/engine_tests" --gtest_brief=1 --gtest_filter='Event*:Files.SpritesDecodedAhead*'
echo "tsan: no data races"
