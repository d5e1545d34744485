#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with the address and undefined-behaviour
# sanitizers) in build/fuzz and runs each for SECONDS (default 60), starting from its seeds in
# fuzz/corpus/NAME/. Exits non-zero when any target finds a crash, a leak, a timeout or an
# out-of-memory input, printing the path of the input that reproduces it
# (build/fuzz/fuzzers/NAME REPRODUCER runs it again).
#
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N runs N targets at once (default: up to 4)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (SECONDS: a whole number above 0)" >&2
  exit 2
fi
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores < 4 ? cores : 4))}

bash scripts/install-deps.sh
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DPICPUZZLE_FUZZ=ON -DPICPUZZLE_TESTS=OFF -DPICPUZZLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# libsndfile's own leak (see fuzz/lsan.supp) is the only one suppressed.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

results="$build/results"
rm -rf "$results"
mkdir -p "$results"

run_one() {
  local name=$1 seconds=$2 build=$3 results=$4
  local work="$build/corpus/$name" artifacts="$build/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  local status=0
  "$build/fuzzers/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "${seeds[@]}" \
    >"$results/$name.log" 2>&1 || status=$?
  echo "$status" >"$results/$name.status"
}
export -f run_one

names=()
for f in "$build"/fuzzers/*; do
  [ -x "$f" ] && names+=("$(basename "$f")")
done
echo "fuzzing ${#names[@]} targets for ${seconds} s each, $jobs at a time"
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" "$results"

failed=0
printf '%-20s %12s %8s %8s %8s  %s\n' target executions exec/s cov ft result
for name in "${names[@]}"; do
  log="$results/$name.log"
  status=$(cat "$results/$name.status")
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1)
  rate=$(grep -o 'stat::average_exec_per_sec:[[:space:]]*[0-9]*' "$log" | awk '{print $2}' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  result=clean
  if [ "$status" -ne 0 ]; then
    failed=1
    reproducer=$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')
    kind=$(grep -o -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer|UndefinedBehaviorSanitizer): [a-z-]*' "$log" | head -1)
    [ -z "$kind" ] && kind=$(grep -m1 -o -E 'runtime error: .*|SUMMARY: .*' "$log" || true)
    result="FAILED (${kind:-exit $status}); reproducer: ${reproducer:-none written}; log: $log"
  fi
  printf '%-20s %12s %8s %8s %8s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "$result"
done
exit "$failed"
