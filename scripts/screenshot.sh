#!/usr/bin/env bash
# Takes a screenshot of the game in a real window under Xvfb.
#
#   scripts/screenshot.sh OUT.png [player options...]
#   scripts/screenshot.sh shots/sample.png --scene Scenes/sample --frames 30
#
# Builds the release player first (as scripts/play.sh does). Without --frames (or --autoplay,
# which ends by itself) the player runs 120 frames.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  echo "usage: scripts/screenshot.sh OUT.png [player options...]" >&2
  exit 2
fi
out=$1
shift

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICPUZZLE_TESTS=OFF >/dev/null
cmake --build build/release --target picpuzzle

args=("$@")
case " ${args[*]-} " in
  *" --frames "* | *" --autoplay "*) ;;
  *) args+=(--frames 120) ;;
esac
mkdir -p "$(dirname "$out")"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/release/bin/picpuzzle --data-dir "$data" --screenshot "$out" "${args[@]}"
echo "wrote $out"
