#!/usr/bin/env bash
# Lets the game play RUNS timed runs by itself (default 300) in one process, then prints its
# resident memory after the first run, the middle one and the last but one (the last the game
# reports while it still plays; after the last it shuts down), and every warning or error line
# it wrote. Exits non-zero when the game fails, writes a warning or an error, or its memory at
# the end is not within 5 % of the middle (memory must stay flat).
#
# Headless, no sprite is ever decoded. With --window the game draws every frame in a window
# of SDL's offscreen driver with SDL's software renderer (no display needed) on fixed frames,
# as fast as it can, so every sprite it shows is decoded and the asset cache's budget is what keeps the
# memory flat; --asset-cache MB sets that budget (the player's option).
#
#   scripts/soak.sh [--window] [--asset-cache MB] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/soak.sh [--window] [--asset-cache MB] [RUNS]   (RUNS: a whole number," \
    "at least 2)" >&2
  exit 2
}
window=0 runs=300 player_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1 ;;
    --asset-cache)
      [ $# -ge 2 ] || usage
      player_options+=(--asset-cache "$2")
      shift
      ;;
    *) runs=$1 ;;
  esac
  shift
done
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 2 ]; then usage; fi

bash scripts/release-build.sh

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/terminal.log"

rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status" 2>/dev/null || true; }

started=$(date +%s)
# Line-buffered, so that each run's line arrives as it ends; some runs lost to give the middle
# of the soak its share of losing runs.
if [ "$window" -eq 1 ]; then
  # Fixed frames (as for a screenshot) drawn as fast as the renderer goes, not at 60 a second.
  # SDL's own software renderer: Mesa's (the offscreen driver's default) holds 1.7 GB of its
  # own, which would hide the game's memory.
  player_options+=(--screenshot "$data/last.png")
  export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
else
  player_options+=(--headless)
fi
exec {runs_fd}< <(exec stdbuf -oL build/release/bin/picpuzzle \
  "${player_options[@]}" --autoplay "$runs" --seed 7 --accuracy 0.9 --data-dir "$data/data" \
  2>"$log")
pid=$!
middle=$(((runs + 1) / 2))
end=$((runs - 1))
done_runs=0 rss_start="" rss_middle="" rss_end="" last=""
while IFS= read -r line <&"$runs_fd"; do
  [[ "$line" == *'"levelBefore"'* ]] || continue
  done_runs=$((done_runs + 1))
  now=$(rss_kb "$pid")
  [ -n "$now" ] && last=$now
  if [ "$done_runs" -eq 1 ]; then rss_start=$last; fi
  if [ "$done_runs" -eq "$middle" ]; then rss_middle=$last; fi
  if [ "$done_runs" -eq "$end" ]; then rss_end=$last; fi
  if ((done_runs % (window ? 10 : 500) == 0)); then echo "$done_runs runs, RSS $last kB"; fi
done
status=0
wait "$pid" || status=$?
elapsed=$(($(date +%s) - started))

echo "runs: $done_runs of $runs in ${elapsed} s; exit status $status"
echo "RSS after run 1: ${rss_start:-?} kB, after run $middle: ${rss_middle:-?} kB," \
  "after run $end: ${rss_end:-?} kB"
problems=$(grep -E '^\[(warning|error)\]' "$log" || true)
if [ -n "$problems" ]; then
  echo "warning and error lines:"
  echo "$problems"
fi

failed=0
[ "$status" -eq 0 ] && [ "$done_runs" -eq "$runs" ] || { echo "the game did not finish every run" >&2; failed=1; }
[ -z "$problems" ] || failed=1
if [ -n "$rss_middle" ] && [ -n "$rss_end" ]; then
  if ((rss_end * 100 > rss_middle * 105 || rss_end * 100 < rss_middle * 95)); then
    echo "memory is not flat: $rss_end kB at the end, more than 5 % from $rss_middle kB in the" \
      "middle" >&2
    failed=1
  fi
else
  echo "memory could not be read" >&2
  failed=1
fi
exit "$failed"
