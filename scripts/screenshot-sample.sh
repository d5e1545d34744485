#!/usr/bin/env bash
# The engine's sample scene (images, a fill bar at 40 %, a mirrored image, a card turned
# 60 degrees about the vertical axis, texts in five scripts) in a real window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/screenshot.sh "${1:-shots/sample.png}" --scene Scenes/sample --frames 30
