#include "menus.h"

#include "scene_style.h"
#include "screen_layout.h"
#include "ui_parts.h"
#include "widgets.h"

#include <string>

namespace content {

namespace {

constexpr const char* kMenuBackground = "UI/background_menu";

// The lowest row of buttons, clear of the advert banner along the bottom of the screen.
constexpr float kBottomRow = -700;

// The screen's title line, near its top.
void screenTitle(SceneObject& panel, const std::string& key, float y = 800, int size = 84) {
  textLine(panel, key, style::title(size), {1000, static_cast<float>(size) * 1.8f}, {0, y});
}

// A round numbered button of a level list at `centre`.
SceneObject& levelButton(SceneObject& parent, int number, engine::Vec2 size, engine::Vec2 centre,
                         const Click& click, bool enabled = true) {
  SceneObject& b = parent.addChild("Level " + std::to_string(number));
  rect(b, size, centre);
  image(b, "UI/level_button", {.raycastTarget = true});
  button(b, {click}, enabled);
  return b;
}

void levelNumber(SceneObject& levelButton, int number, engine::Vec2 size) {
  SceneObject& label = levelButton.addChild("Number");
  // The button's face is a disc standing on its raised edge: the number goes on the disc.
  rect(label, {size.x, size.y * 0.8f}, {0, size.y * 0.05f});
  plainText(label, std::to_string(number), style::onButton(static_cast<int>(size.y * 0.36f)));
}

// Where cell `index` of a grid of `columns` columns lies, the grid centred at `centre`.
engine::Vec2 gridCell(int index, int columns, int count, engine::Vec2 cell, engine::Vec2 spacing,
                      engine::Vec2 centre) {
  const int rows = (count + columns - 1) / columns;
  const float width =
      static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * spacing.x;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
  const float x =
      -width / 2 + cell.x / 2 + static_cast<float>(index % columns) * (cell.x + spacing.x);
  const float y =
      height / 2 - cell.y / 2 - static_cast<float>(index / columns) * (cell.y + spacing.y);
  return {centre.x + x, centre.y + y};
}

}  // namespace

SceneObject& addMainMenu(SceneObject& canvas, const SceneObject& manager,
                         const std::vector<std::string>& pictures) {
  SceneObject& panel = screenPanel(canvas, "mainPanel", kMenuBackground, true);
  SceneObject& star = panel.addChild("Star");
  rect(star, {280, 280}, {0, 690});
  image(star, "UI/star");
  // The pictures of the game, tilted a little, on either side of the star and the title.
  const struct {
    engine::Vec2 at;
    float degrees;
  } places[] = {{{-370, 760}, 12}, {{370, 760}, -12}, {{-400, 520}, -8}, {{400, 520}, 8}};
  for (std::size_t i = 0; i < pictures.size() && i < std::size(places); ++i) {
    SceneObject& p = panel.addChild("Decoration");
    rect(p, {170, 170}, places[i].at);
    p.setRotation({0, 0, places[i].degrees});
    image(p, pictures[i], {.preserveAspect = true});
  }
  screenTitle(panel, "game_title", 460, 136);
  const struct {
    const char* key;
    const char* sprite;
    const char* method;
  } entries[] = {{"menu_timed_run", style::kGreen, "Click_Sy"},
                 {"menu_single", style::kOrange, "Click_CT"},
                 {"menu_levels", style::kBlue, "Click_SelectLevel"},
                 {"menu_more", style::kRed, "Click_Xyx"}};
  float y = 170;
  for (const auto& e : entries) {
    labelledButton(panel, e.key, e.sprite, style::kButtonSize, {0, y},
                   {control(manager, e.method)});
    y -= 235;
  }
  // The settings gear, in the upper right corner.
  SceneObject& gear = panel.addChild("SettingsButton");
  rect(gear, {150, 150}, {430, 850});
  image(gear, "UI/icon_gear", {.raycastTarget = true});
  button(gear, {{&manager, "GameWindows", "OpenSettings"}});
  return panel;
}

TimedRunPanel addTimedRunPanel(SceneObject& canvas, const SceneObject& manager) {
  SceneObject& panel = screenPanel(canvas, "syPanel", kMenuBackground);
  SceneObject& rules = card(panel, "Rules", {920, 880}, {0, 270});
  textLine(rules, "timed_title", style::heading(72), {840, 110}, {0, 320});
  textLine(rules, "timed_rules", style::body(46), {780, 330}, {0, 60});
  // In place of the rules when the run has nothing to show (its levels' bundles are missing).
  textLine(rules, "no_levels", style::body(46), {780, 330}, {0, 60}).setActive(false);
  // The level the run plays, on a star.
  textLine(rules, "level_label", style::heading(44), {600, 60}, {0, -150});
  SceneObject& star = rules.addChild("Star");
  rect(star, {200, 200}, {0, -275});
  image(star, "UI/star");
  SceneObject& number = star.addChild("Level");
  rect(number, {160, 90}, {0, -8});
  plainText(number, "1", {.fontSize = 60, .color = style::kInk, .bold = true});
  labelledButton(panel, "start", style::kGreen, style::kButtonSize, {0, -360},
                 {control(manager, "Click_Start")});
  labelledButton(panel, "how_to_play", style::kBlue, style::kSmallButtonSize, {-235, -620},
                 {control(manager, "Click_Sytip")});
  labelledButton(panel, "back", style::kGrey, style::kSmallButtonSize, {235, -620},
                 {control(manager, "Click_Back")});
  return {&panel, &number};
}

SceneObject& addTimedRunRules(SceneObject& canvas, const SceneObject& manager,
                              const std::vector<std::string>& pictures) {
  SceneObject& panel = screenPanel(canvas, "sytipPanel", kMenuBackground);
  SceneObject& rules = card(panel, "HowToPlay", {920, 980}, {0, 230});
  textLine(rules, "tip_title", style::heading(72), {840, 110}, {0, 370});
  textLine(rules, "tip_body", style::body(46), {780, 420}, {0, 70});
  // A row of the pictures the puzzles are made of.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SceneObject& tile = rules.addChild("Example");
    rect(tile, {170, 170}, {-285.f + 190.f * static_cast<float>(i), -300});
    image(tile, "UI/tile");
    SceneObject& p = tile.addChild("Picture");
    stretch(p, 26);
    image(p, pictures[i], {.preserveAspect = true});
  }
  // Back to the timed-run panel: Click_Back closes every menu panel and returns to the main
  // menu, Click_Sy then opens the timed-run panel from there.
  labelledButton(panel, "back", style::kGrey, style::kButtonSize, {0, -520},
                 {control(manager, "Click_Back"), control(manager, "Click_Sy")});
  return panel;
}

SceneObject& addSinglePictureLevels(SceneObject& canvas, const SceneObject& manager) {
  SceneObject& panel = screenPanel(canvas, "ctPanel", kMenuBackground);
  screenTitle(panel, "single_title", 830);
  textLine(panel, "single_rules", style::title(36), {960, 100}, {0, 715});
  textLine(panel, "no_levels", style::title(30), {960, 100}, {0, 715}).setActive(false);
  constexpr int kColumns = 4;
  constexpr engine::Vec2 kButton{170, 170}, kSpacing{60, 36};
  for (int level = 1; level <= kSinglePictureLevels; ++level) {
    const engine::Vec2 at =
        gridCell(level - 1, kColumns, kSinglePictureLevels, kButton, kSpacing, {0, 20});
    SceneObject& b =
        levelButton(panel, level, kButton, at, control(manager, "Click_LoadLevel", level));
    levelNumber(b, level, kButton);
  }
  labelledButton(panel, "back", style::kGrey, style::kSmallButtonSize, {0, kBottomRow},
                 {control(manager, "Click_Back")});
  return panel;
}

LevelList addLevelList(SceneObject& canvas, const SceneObject& manager) {
  LevelList list{&screenPanel(canvas, "selectLevel", kMenuBackground), {}};
  screenTitle(*list.panel, "levels_title", 830);
  constexpr int kColumns = 5;
  constexpr engine::Vec2 kButton{140, 140}, kSpacing{44, 30};
  for (int level = 0; level < kListedLevels; ++level) {
    const engine::Vec2 at = gridCell(level, kColumns, kListedLevels, kButton, kSpacing, {0, 90});
    // Level 0 is always open; the others are locked until the list opens and unlocks them
    // up to the saved level.
    const bool open = level == 0;
    SceneObject& b = levelButton(*list.panel, level + 1, kButton, at,
                                 control(manager, "Click_Level", level), open);
    // A tap on a locked one shakes it.
    b.add("LockedLevel", Json::object(), !open);
    SceneObject& lock = b.addChild("Lock").setActive(!open);
    rect(lock, {66, 66}, {48, -46});
    image(lock, "UI/lock");
    levelNumber(b, level + 1, kButton);
    // The game rings the level to play next and shows the best stars of those won.
    SceneObject& current = b.addChild("Current").setActive(false);
    rect(current, {176, 176});
    image(current, "UI/circle");
    SceneObject& stars = b.addChild("Stars").setActive(false);
    rect(stars, {150, 46}, {0, -70});
    for (int s = 0; s < 3; ++s) {
      SceneObject& star = stars.addChild("Star");
      rect(star, {46, 46}, {-48.f + 48.f * static_cast<float>(s), 0});
      image(star, "UI/star", {.preserveAspect = true});
    }
    list.buttons.push_back(&b);
  }
  labelledButton(*list.panel, "back", style::kGrey, style::kSmallButtonSize, {0, kBottomRow},
                 {control(manager, "Click_Back")});
  return list;
}

MoreGames addMoreGames(SceneObject& canvas, const SceneObject& manager) {
  MoreGames more{&screenPanel(canvas, "xyxPanel", kMenuBackground), nullptr};
  SceneObject& panel = *more.panel;
  screenTitle(panel, "more_title", 865);

  // The sum question: tap the panel whose sum is the number shown. It keeps clear of the
  // odd-one-out's category line below it, where the run's board shows it too.
  SceneObject& question = card(panel, "SumQuestion", {980, 400}, {0, 590});
  textLine(question, "sum_question", style::heading(46), {900, 80}, {0, 140});
  SceneObject& target = question.addChild("Target");
  rect(target, {600, 110}, {0, 50});
  plainText(target, "", {.fontSize = 110, .color = style::kInk, .bold = true});
  SceneObject* answers[2];
  SceneObject* sums[2];
  const char* sprites[2] = {style::kBlue, style::kOrange};
  for (int i = 0; i < 2; ++i) {
    constexpr engine::Vec2 kAnswer{420, 160};
    SceneObject& answer = question.addChild("pan" + std::to_string(i + 1));
    rect(answer, kAnswer, {i == 0 ? -230.f : 230.f, -105});
    image(answer, sprites[i]);
    collider(answer, kAnswer, -1);
    SceneObject& sum = answer.addChild("Sum");
    rect(sum, {380, 120}, {0, 6});
    plainText(sum, "", style::onButton(72));
    answers[i] = &answer;
    sums[i] = &sum;
  }
  question.add("Game_JZ", {{"pan1", ref(*answers[0])},
                           {"pan2", ref(*answers[1])},
                           {"pan1Text", ref(*sums[0])},
                           {"pan2Text", ref(*sums[1])},
                           {"rightCount", ref(target)}});

  // The category hunt: its tiles come into the board panel "Panel", which lies over this
  // screen; until its start button, which stands on the cloud covering the place, is
  // pressed. The sum question above needs none: it is answered where it stands.
  textLine(panel, "odd_one_out", style::title(64), {1000, 100}, {0, 20});
  SceneObject& cover = panel.addChild("startPanel");
  rect(cover, layout::kTilePanelSize, layout::kTilePanelCentre);
  image(cover, "UI/cover", {.preserveAspect = true});
  more.startPanel = &cover;
  // A child of the cloud, so it leaves with it.
  SceneObject& start = labelledButton(cover, "start", style::kGreen, style::kSmallButtonSize,
                                      {0, -20}, {{nullptr, "Button_ZBT", "Click_Start"}});
  start.add("Button_ZBT");
  labelledButton(panel, "back", style::kGrey, style::kSmallButtonSize, {0, kBottomRow},
                 {control(manager, "Click_Back")});
  return more;
}

SceneObject& addLoadPanel(SceneObject& canvas) {
  SceneObject& panel = screenPanel(canvas, "loadPanel", kMenuBackground);
  screenTitle(panel, "game_title", 0);
  return panel;
}

}  // namespace content
