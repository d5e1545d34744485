#!/usr/bin/env bash
# Builds the tests that touch threads with ThreadSanitizer, in their own build folder, and runs
# them: the main-thread queue, the singletons, the analytics dependency check that continues on
# the main thread, routine handles and event handler lists changed from several threads, sprites
# decoded on worker threads, templates read ahead on a worker, the SDL backend's sound device
# and font configuration opened on threads of their own, the asset cache shared by bundles,
# and the files written off the frame (every core, SDK, engine, SDL backend and resource test,
# and the saved-progress tests: together they take seconds).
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
cmake --build "$build" -j "$jobs" --target core_tests sdk_tests engine_tests \
  engine_sdl_tests resources_tests flow_tests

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

for tests in core_tests sdk_tests engine_tests engine_sdl_tests resources_tests; do
  run "$build/bin/$tests" --gtest_brief=1
done
# Saves written on the pool while the game changes its state (these need no game content).
run "$build/bin/flow_tests" --gtest_brief=1 --gtest_filter='Progress.*'
echo "tsan: no data races"
