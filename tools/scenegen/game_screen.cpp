#include "game_screen.h"

#include "board_templates.h"
#include "scene_style.h"
#include "screen_layout.h"
#include "ui_parts.h"
#include "widgets.h"

#include <string>

namespace content {

namespace {

// A board panel: an empty rectangle whose grid places the pieces the mode builds into it.
SceneObject& boardPanel(SceneObject& boards, const std::string& name, engine::Vec2 size,
                        engine::Vec2 centre, const GridStyle& cells) {
  SceneObject& panel = boards.addChild(name);
  rect(panel, size, centre);
  return grid(panel, cells);
}

// A plain text that code fills in, `initial` until then.
SceneObject& valueText(SceneObject& parent, const std::string& name, const TextStyle& style,
                       engine::Vec2 size, engine::Vec2 centre, const std::string& initial = "") {
  SceneObject& text = parent.addChild(name);
  rect(text, size, centre);
  return plainText(text, initial, style);
}

SceneObject& picture(SceneObject& parent, const std::string& name, const std::string& sprite,
                     engine::Vec2 size, engine::Vec2 centre) {
  SceneObject& p = parent.addChild(name);
  rect(p, size, centre);
  return image(p, sprite, {.preserveAspect = true});
}

// A won or lost mark of the results: a picture and its words.
SceneObject& resultMark(SceneObject& sheet, const std::string& name, const std::string& sprite,
                        const std::string& key, engine::Color words) {
  SceneObject& mark = sheet.addChild(name).setActive(false);
  rect(mark, {800, 320}, {0, 400});
  picture(mark, "Picture", sprite, {180, 180}, {0, 30});
  textLine(mark, key, {.fontSize = 76, .color = words, .bold = true}, {800, 100}, {0, -110});
  return mark;
}

}  // namespace

Backdrop addBackdrop(SceneObject& canvas, const SceneObject& manager) {
  SceneObject& backdrop = canvas.addChild("Backdrop");
  rect(backdrop, layout::kScreenSize);
  image(backdrop, "UI/background_game");
  SceneObject& play = backdrop.addChild("PlayArea");
  rect(play, layout::kPlaySize, layout::kPlayCentre);
  image(play, "UI/panel", {.color = hex(0xFFFFFF, 0.45f)});
  SceneObject& header = card(backdrop, "SingleHeader", layout::kHeaderSize, layout::kHeaderCentre);
  // Clear of the pause button on the right.
  textLine(header, "single_title", style::heading(62), {760, 90}, {-40, 80});
  textLine(header, "single_rules", style::body(36), {960, 90}, {0, 0});
  // Find 10's way out: the pause menu, which goes back to the menu.
  addPauseButton(header, "Find10Pause", manager);
  // The progress line: "Found 3/10" on the left, the wrong taps left as hearts on the right.
  Backdrop b{};
  TextStyle foundLabel = style::body(40);
  foundLabel.alignment = engine::TextAlign::MiddleRight;
  textLine(header, "single_found", foundLabel, {300, 64}, {-280, -92});
  TextStyle found = style::heading(52);
  found.alignment = engine::TextAlign::MiddleLeft;
  b.foundText = &valueText(header, "ctFoundText", found, {220, 64}, {-5, -92});
  constexpr engine::Vec2 kHeart{72, 72};
  for (int i = 0; i < 3; ++i) {
    b.hearts.push_back(
        &picture(header, "Heart", "UI/heart", kHeart, {200 + 88 * static_cast<float>(i), -92}));
  }
  return b;
}

void addPauseButton(SceneObject& parent, const std::string& name, const SceneObject& manager) {
  // In the card's upper right corner, big enough for a thumb.
  SceneObject& pause = parent.addChild(name);
  rect(pause, {kPauseButtonSize, kPauseButtonSize}, {452, 88});
  image(pause, "UI/icon_pause", {.raycastTarget = true});
  button(pause, {{&manager, "GameWindows", "OpenPause"}});
}

GameBackground addGameBackground(SceneObject& canvas, const SceneObject& manager) {
  GameBackground bg{};
  SceneObject& panel = canvas.addChild("gamebgPanel").setActive(false);
  rect(panel, layout::kScreenSize);
  bg.panel = &panel;
  // Drawn over the backdrop's single-picture rules, in the same place.
  SceneObject& hud = card(panel, "Hud", layout::kHeaderSize, layout::kHeaderCentre);
  // The clock's box holds the longest value it can write ("-1.234567E-05") on one line, left
  // of the place where the answer marks show.
  TextStyle clockLabel = style::body(36);
  clockLabel.alignment = engine::TextAlign::MiddleLeft;
  textLine(hud, "hud_time", clockLabel, {430, 50}, {-255, 85});
  TextStyle clock = style::heading(54);
  clock.alignment = engine::TextAlign::MiddleLeft;
  bg.timeText = &valueText(hud, "timeText", clock, {430, 80}, {-255, 22});
  // A wrong tap's ten seconds, shown for a moment beside the clock's label.
  TextStyle penalty = style::heading(46);
  penalty.color = style::kLost;
  SceneObject& penaltyMark = hud.addChild("PenaltyMark").setActive(false);
  rect(penaltyMark, {240, 56}, {-220, 85});
  localizedText(penaltyMark, "penalty_seconds", penalty);
  bg.penaltyMark = &penaltyMark;
  // The level being played, across the top between the clock and the pictures to solve.
  TextStyle levelLabel = style::body(34);
  levelLabel.alignment = engine::TextAlign::MiddleRight;
  textLine(hud, "level_label", levelLabel, {200, 48}, {-65, 112});
  TextStyle levelNumber = style::heading(38);
  levelNumber.alignment = engine::TextAlign::MiddleLeft;
  bg.levelText = &valueText(hud, "hudLevelText", levelNumber, {100, 48}, {95, 112}, "1");
  textLine(hud, "hud_to_solve", style::body(36), {240, 50}, {250, 85});
  bg.winCountText = &valueText(hud, "winCountText", style::heading(58), {240, 80}, {250, 22});
  // Hidden until the picture clock's last three seconds.
  bg.countdownMark =
      &picture(hud, "small_Djs", "Zelvane/10.9 第三 主界面/倒计时3", {150, 150}, {0, 10})
           .setActive(false);
  addPauseButton(hud, "PauseButton", manager);
  SceneObject& barBack = hud.addChild("RunBarBack");
  rect(barBack, {920, 56}, {0, -88});
  image(barBack, "UI/bar_back");
  SceneObject& bar = hud.addChild("biger_Djs");
  rect(bar, {920, 56}, {0, -88});
  bg.runBar = &filledImage(bar, "UI/bar_fill", 1);
  return bg;
}

Boards addBoards(SceneObject& canvas) {
  Boards b{};
  SceneObject& boards = canvas.addChild("Boards");
  rect(boards, layout::kScreenSize);
  // The category hunt and the count mode both take the first shown object named "Panel":
  // this one comes before picPos, whose own child has that name too.
  // A short last row of either board stands centred under the full ones.
  boardPanel(boards, "Panel", layout::kTilePanelSize, layout::kTilePanelCentre,
             {.cellSize = kTileSize, .spacing = {40, 40}, .columns = 3, .alignShortLastRow = true});
  // Ten places, two rows of five, for the count mode's scattered pictures.
  boardPanel(
      boards, "BtnPanel", {950, 365}, {0, 380},
      {.cellSize = kScatteredSize, .spacing = {25, 25}, .columns = 5, .alignShortLastRow = true});
  boardPanel(boards, "FpzPanel", {640, 840}, layout::kPlayCentre,
             {.cellSize = kCardSize, .spacing = {40, 40}, .columns = 2});
  boardPanel(boards, "Fpz2BtnPanel", {912, 584}, {0, 250},
             {.cellSize = kSmallCardSize, .spacing = {24, 24}, .columns = 4});
  boardPanel(boards, "Fpz2Panel", {1040, 260}, {0, -480},
             {.cellSize = kTileSize, .spacing = {20, 20}, .columns = 4});

  SceneObject& picPos = boards.addChild("picPos");
  rect(picPos, layout::kPlaySize, layout::kPlayCentre);
  // Never removed: ClearLoadLevel leaves a first child of this name in place. Hidden, so no
  // search for the board panel "Panel" can find it.
  rect(picPos.addChild("Panel").setActive(false), layout::kPlaySize);
  b.picPos = &picPos;

  // Game_ZBT writes the category's key on child 0.
  SceneObject& category = boards.addChild("CategoryLabel").setActive(false);
  rect(category, {940, 100}, {0, 330});
  localizedText(category, "category_find", style::heading(46));
  SceneObject& name = category.addChild("Category");
  rect(name, {560, 175}, {0, -135});
  image(name, style::kOrange);
  localizedText(name, "fruit", style::onButton(72));
  b.categoryLabel = &category;

  // Game_SM writes the count on child 1.
  SceneObject& count = boards.addChild("CountLabel").setActive(false);
  rect(count, {940, 130}, {0, 110});
  localizedText(count, "count_find", style::heading(40));
  picture(count, "Badge", "UI/level_button", {210, 210}, {0, -150});
  valueText(count, "Count", style::onButton(100), {210, 170}, {0, -142}, "1");
  b.countLabel = &count;

  // Mode 5's cloud over part of the upper picture. A tap on it is no answer: its collider,
  // in front of the picture, carries no answer tag.
  constexpr engine::Vec2 kCoverSize{480, 360};
  SceneObject& cover = picture(boards, "zhedangPre", "UI/cover", kCoverSize, {230, 300});
  cover.setActive(false);
  collider(cover, kCoverSize, -10);
  b.cover = &cover;

  return b;
}

void addAnswerMarks(SceneObject& canvas) {
  // The right and wrong marks appear in the clocks' strip, between the run clock and the
  // pictures left to solve, where the 3-2-1 mark stands (a tap hides that one): feedback
  // beside the clock that covers nothing of the board.
  rect(canvas.addChild("Father"), {10, 10}, layout::kMarkCentre);
}

CountDown addCountDown(SceneObject& canvas) {
  CountDown c{};
  SceneObject& panel = screenPanel(canvas, "djsPanel", "UI/background_game");
  c.panel = &panel;
  picture(panel, "Star", "UI/star", {240, 240}, {0, 560});
  SceneObject& ready = card(panel, "Ready", {900, 800}, {0, 40});
  c.hint = &textLine(ready, "countdown_ready", style::heading(100), {840, 150}, {0, 260});
  textLine(ready, "timed_rules", style::body(42), {780, 230}, {0, 60});
  // The seconds left, 5 down to 1.
  SceneObject& badge = picture(ready, "Seconds", "UI/level_button", {210, 210}, {0, -220});
  c.seconds = &valueText(badge, "countdownText", style::onButton(104), {210, 160}, {0, 8}, "5");
  return c;
}

SceneObject& addTimesUp(SceneObject& canvas) {
  // Over the play area for a moment when a picture's clock runs out.
  SceneObject& banner = card(canvas, "TimesUp", {760, 220}, {0, 80});
  banner.setActive(false);
  TextStyle words = style::heading(84);
  words.color = style::kLost;
  textLine(banner, "times_up", words, {700, 160}, {0, 0});
  return banner;
}

Hint addHint(SceneObject& canvas) {
  Hint h{};
  SceneObject& panel = canvas.addChild("tipPanel").setActive(false);
  rect(panel, layout::kScreenSize);
  h.panel = &panel;
  SceneObject& page = panel.addChild("HintPage1");
  rect(page, layout::kScreenSize);
  // The halves meet at the middle of the screen; the hint sequence slides them to +-1600,
  // out of sight.
  SceneObject& curtain = page.addChild("Curtain");
  rect(curtain, layout::kScreenSize);
  SceneObject& upper = curtain.addChild("Upper");
  rect(upper, {1080, 960}, {0, 480});
  image(upper, "UI/curtain_top", {.raycastTarget = true});
  SceneObject& lower = curtain.addChild("Lower");
  rect(lower, {1080, 960}, {0, -480});
  image(lower, "UI/curtain_bottom", {.raycastTarget = true});
  // The hint rides on the upper half, just above the seam, and leaves with it.
  SceneObject& banner = card(upper, "Banner", {920, 280}, {0, -250});
  SceneObject& text = banner.addChild("tipText");
  rect(text, {840, 220});
  localizedText(text, "Find a different place in the picture", style::heading(54));
  h.text = &text;
  return h;
}

Results addResults(SceneObject& canvas, const SceneObject& manager) {
  Results r{};
  SceneObject& panel = canvas.addChild("gameoverPanel").setActive(false);
  rect(panel, layout::kScreenSize);
  r.panel = &panel;
  SceneObject& veil = panel.addChild("Veil");
  rect(veil, layout::kScreenSize);
  fill(veil, style::kVeil, true);
  SceneObject& sheet = card(panel, "Sheet", {940, 1300}, {0, 40});
  // "Level 5" across the top of the sheet (a timed run's only: the game hides the line).
  SceneObject& levelLine = sheet.addChild("LevelLine");
  // Inside the sheet's frame.
  rect(levelLine, {820, 56}, {0, 548});
  TextStyle levelLabel = style::body(40);
  levelLabel.alignment = engine::TextAlign::MiddleRight;
  textLine(levelLine, "level_label", levelLabel, {400, 56}, {-205, 0});
  TextStyle levelNumber = style::heading(44);
  levelNumber.alignment = engine::TextAlign::MiddleLeft;
  r.level = &valueText(levelLine, "resultLevelText", levelNumber, {400, 56}, {215, 0});
  r.win = &resultMark(sheet, "win", "UI/star", "result_won", style::kWon);
  r.lose = &resultMark(sheet, "lose", "UI/sad", "result_lost", style::kLost);

  const struct {
    const char* key;
    const char* name;
    SceneObject** value;
  } rows[] = {{"result_right", "rightcountText", &r.rightCount},
              {"result_accuracy", "rightText", &r.accuracy},
              {"result_average", "usetimeText", &r.averageTime},
              {"result_streak", "maxCountText", &r.bestStreak}};
  float y = 190;
  for (const auto& row : rows) {
    TextStyle label = style::body(44);
    label.alignment = engine::TextAlign::MiddleLeft;
    textLine(sheet, row.key, label, {460, 90}, {-150, y});
    TextStyle value = style::heading(60);
    value.alignment = engine::TextAlign::MiddleRight;
    // Wide enough for "150.00%" on one line.
    *row.value = &valueText(sheet, row.name, value, {300, 90}, {240, y});
    if (&row != &rows[3]) {
      SceneObject& rule = sheet.addChild("Rule");
      rect(rule, {820, 4}, {0, y - 65});
      fill(rule, hex(0xEADBC4));
    }
    y -= 130;
  }
  // Side by side within the sheet's frame.
  constexpr engine::Vec2 kPairButton{370, 124};
  labelledButton(sheet, "replay", style::kOrange, kPairButton, {-200, -400},
                 {control(manager, "Click_Replay")});
  labelledButton(sheet, "next_level", style::kGreen, kPairButton, {200, -400},
                 {control(manager, "ClickNextLevel")});
  labelledButton(sheet, "menu", style::kBlue, style::kSmallButtonSize, {0, -545},
                 {control(manager, "Click_Return")});
  return r;
}

}  // namespace content
