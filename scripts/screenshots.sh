#!/usr/bin/env bash
# Screenshots of the game in real windows under Xvfb, for looking at it as a player would:
# the main menu (and once with the frame-rate counter) and the settings, language and
# confirmation windows in English, Chinese, Thai, Russian and Portuguese, and "Get Ready",
# every kind of picture, "Time's up", the pause window, the results panel, Find 10 with its
# progress, the level list shaking a locked level, More games before and after its odd one
# out starts, and the hint curtain under the run's clocks in English, Thai, Portuguese and
# Chinese. The game plays itself (--autoplay) with a fixed seed and fixed 1/60 s
# frames, so each frame count below always shows the same moment.
#
#   scripts/screenshots.sh [OUT_DIR]        (default: shots/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shots}

shot() {  # name, player options...
  local name=$1
  shift
  bash scripts/screenshot.sh "$out/$name.png" "$@" >/dev/null
  echo "wrote $out/$name.png"
}

for lang in en_US zh_CN th_TH ru_RU pt_BR; do
  shot "menu-$lang" --lang "$lang" --frames 30
  # The windows open from the menu's gear; each has finished its opening animation.
  shot "settings-$lang" --lang "$lang" --frames 60 --press SettingsButton
  shot "language-$lang" --lang "$lang" --frames 90 --press SettingsButton --press LanguageButton@40
  shot "confirm-reset-$lang" --lang "$lang" --frames 90 --press SettingsButton \
    --press ResetProgressButton@40
done
# The frame-rate counter in the top right corner.
shot "menu-fps" --fps --frames 90
for lang in en_US th_TH pt_BR zh_CN; do
  # "Get Ready", two seconds before the first picture.
  shot "get-ready-$lang" --lang "$lang" --press "Button menu_timed_run@5" \
    --press "Button start@20" --frames 200
  # The first picture's clock run out: "Time's up", the missed difference shown.
  shot "times-up-$lang" --lang "$lang" --press "Button menu_timed_run@5" \
    --press "Button start@20" --frames 1910
  shot "pause-$lang" --lang "$lang" --press "Button menu_timed_run@5" \
    --press "Button start@20" --press PauseButton@480 --frames 560
  # A timed run at level 0: the first difference found, its marks showing.
  shot "difference-found-$lang" --lang "$lang" --autoplay 1 --seed 1 --frames 560
  shot "category-hunt-$lang" --lang "$lang" --autoplay 1 --seed 1 --mode 1 --frames 500
  shot "count-$lang" --lang "$lang" --autoplay 1 --seed 1 --mode 2 --frames 500
  shot "cards-2x2-turning-$lang" --lang "$lang" --autoplay 1 --seed 1 --mode 3 --frames 560
  shot "cards-2x4-$lang" --lang "$lang" --autoplay 1 --seed 1 --mode 6 --frames 500
  # Without --frames, autoplay stops on the results panel of its run.
  shot "results-$lang" --lang "$lang" --autoplay 1 --seed 1
  # The curtain closed over the first picture, the run's clocks over it.
  shot "curtain-$lang" --lang "$lang" --autoplay 1 --seed 1 --mode 1 --frames 385
  # Find 10, level 1: three differences found and one wrong tap ("3/10", two hearts).
  shot "find10-progress-$lang" --lang "$lang" --press "Button menu_single@20" \
    --press "Level 1@40" --press butterfly@60 --press guitar@70 --press 32_cow@80 \
    --press Background@90 --frames 110
  # A tap on locked level 3, caught mid-shake.
  shot "levels-locked-shake-$lang" --lang "$lang" --press "Button menu_levels@20" \
    --press "Level 3@40" --frames 43
  shot "more-games-$lang" --lang "$lang" --press "Button menu_more@20" --frames 40
  shot "more-games-started-$lang" --lang "$lang" --press "Button menu_more@20" \
    --press "Button start@40" --frames 100
done
