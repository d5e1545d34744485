#!/usr/bin/env bash
# Kills the headless game with SIGKILL at N random instants (default 100) while it plays and
# saves, and checks after each kill that the save reads back as the level before that game or
# the one after it (each game plays one timed run, which a win raises by one and saves), that
# its backup (GameData.data.bak, written after the save) reads and is not ahead of it, and that
# no save was ever found damaged and kept aside.
# With --two-processes, two games play on one data folder at once and each is killed at its
# own instant (the save may then be up to two levels after). Exits non-zero when any save is damaged, missing or at another level.
#
#   scripts/kill-test.sh [--two-processes] [N]
set -euo pipefail
cd "$(dirname "$0")/.."

processes=1
if [ "${1:-}" = "--two-processes" ]; then
  processes=2
  shift
fi
kills=${1:-100}
if ! [[ "$kills" =~ ^[0-9]+$ ]] || [ "$kills" -eq 0 ] || [ $# -gt 1 ]; then
  echo "usage: scripts/kill-test.sh [--two-processes] [N]   (N: kills, a whole number above 0)" >&2
  exit 2
fi

bash scripts/release-build.sh
player=build/release/bin/picpuzzle
savetool=build/release/bin/savetool

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
save="$data/GameData.data"

# The level a save file holds, "none" without one, "damaged" when it does not read.
level_of() {
  local file=${1:-$save}
  [ -e "$file" ] || { echo none; return; }
  local dump
  dump=$("$savetool" dump "$file" 2>/dev/null) || { echo damaged; return; }
  sed -n 's/.*"level": \([0-9-]*\).*/\1/p' <<<"$dump"
}

play() {
  exec "$player" --headless --autoplay 1 --seed "$1" --accuracy 1 --data-dir "$data" \
    >/dev/null 2>&1
}

# How long a start alone and a whole game take, so that kills land while it plays and saves.
started=$(date +%s%N)
"$player" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
startup_ms=$(( ($(date +%s%N) - started) / 1000000 ))
started=$(date +%s%N)
play 1 &
wait $!
game_ms=$(( ($(date +%s%N) - started) / 1000000 ))
echo "a start takes ${startup_ms} ms, a whole game ${game_ms} ms; killing $kills times" \
  "with $processes process(es) on one data folder"

damaged=0 before_save=0 after_save=0 in_write=0 finished=0 damaged_backups=0 backups_behind=0
kept_aside=0 one_after_another=0
for ((i = 1; i <= kills; ++i)); do
  before=$(level_of)
  pids=()
  for ((p = 0; p < processes; ++p)); do
    # The same seed for both processes: they play alike and save at about the same moment.
    play "$i" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    # A random instant from the end of the start to a little after the whole game.
    delay_ms=$((startup_ms * 9 / 10 + (RANDOM * 32768 + RANDOM) % (game_ms * 11 / 10 - startup_ms * 9 / 10 + 1)))
    ( sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"; kill -KILL "$pid" 2>/dev/null ) &
  done
  for pid in "${pids[@]}"; do
    # (bash's "Killed" notice for each game is expected, and kept off the terminal)
    if { wait "$pid"; } 2>/dev/null; then finished=$((finished + 1)); fi
  done
  wait
  compgen -G "$save.tmp-*" >/dev/null && in_write=$((in_write + 1))
  after=$(level_of)
  # Each game adds at most one level: two games add two when the second one starts (a busy
  # machine is slow to start it) after the first has saved.
  expected_new=$(( ${before/none/0} + 1 ))
  highest=$(( ${before/none/0} + processes ))
  if [ "$after" = "$before" ]; then
    before_save=$((before_save + 1))
  elif [ "$after" = "$expected_new" ]; then
    after_save=$((after_save + 1))
  elif [[ "$after" =~ ^[0-9]+$ ]] && [ "$after" -gt "$expected_new" ] && [ "$after" -le "$highest" ]; then
    after_save=$((after_save + 1))
    one_after_another=$((one_after_another + 1))
  else
    damaged=$((damaged + 1))
    echo "kill $i: the save reads as \"$after\", expected the level before ($before) or after ($expected_new..$highest)" >&2
    cp "$save" "build/kill-test-damaged-$i.data" 2>/dev/null &&
      echo "  kept as build/kill-test-damaged-$i.data" >&2
    rm -f "$save"  # the next game starts afresh
  fi
  # A kill between the save and its backup leaves the backup behind; two such kills in a row,
  # two levels behind. It must still read, and never be ahead of the save.
  backup=$(level_of "$save.bak")
  if [ "$backup" = damaged ] || { [ "$backup" != none ] && [ "$backup" -gt "${after/none/0}" ] 2>/dev/null; }; then
    damaged_backups=$((damaged_backups + 1))
    echo "kill $i: the backup reads as \"$backup\", the save as \"$after\"" >&2
    rm -f "$save.bak"
  elif [ "$backup" != none ] && [ "$backup" != "$after" ]; then
    backups_behind=$((backups_behind + 1))
  fi
  if compgen -G "$save.damaged-*" >/dev/null; then
    kept_aside=$((kept_aside + 1))
    echo "kill $i: a game found its save damaged and kept it aside" >&2
    rm -f "$save".damaged-*
  fi
  if ((i % 100 == 0)); then echo "$i kills, $damaged damaged saves"; fi
done
backup=$(level_of "$save.bak")
if [ "$backup" = none ] || [ "$backup" = damaged ]; then
  damaged_backups=$((damaged_backups + 1))
  echo "after the last kill the backup is \"$backup\"" >&2
fi

echo "kills: $kills ($processes process(es) each); saves at the old level: $before_save," \
  "at the new level: $after_save; killed inside a write (temporary file left): $in_write;" \
  "games that finished before their kill: $finished; damaged saves: $damaged;" \
  "backups damaged or ahead: $damaged_backups; backups behind the save (a kill between the two):" \
  "$backups_behind; saves kept aside as damaged: $kept_aside;" \
  "two games saved one after the other (the second started late): $one_after_another;" \
  "backup at the end: level $backup"
[ "$damaged" -eq 0 ] && [ "$damaged_backups" -eq 0 ] && [ "$kept_aside" -eq 0 ]
