/*
 * Builds the UI root, four windows and the language row as separate object trees, and hands each
 * to the writer as a template. A window starts from a stretched root with its own canvas and a
 * fixed-size card; titles, rows and buttons are then placed relative to the card's centre. Buttons
 * get empty click lists here, so the templates carry names to bind by and no bindings.
 */
#include "window_templates.h"

#include <string>
#include <tuple>

#include "scene_style.h"
#include "screen_layout.h"
#include "ui_parts.h"
#include "widgets.h"

namespace content {

namespace {

// Far from the game's world, so the UI camera sees nothing of it.
constexpr engine::Vec3 kUiRootPlace{-10000, 0, 0};
constexpr int kUiLayer = 5;

// Each template starts its own IdSource, so its ids don't depend on which templates were built
// before it.
Json uiRoot() {
  IdSource ids;
  SceneObject root(ids, "UI Root");
  root.setPosition(kUiRootPlace).setLayer(kUiLayer);
  SceneObject& eye = root.addChild("UICamera");
  // An orthographic size is half the height in view: 1920 / 2 = 960 shows the full design height.
  eye.add("Camera", {{"orthographicSize", number(layout::kScreenSize.y / 2)}});
  SceneObject& canvas = root.addChild("Canvas").setLayer(kUiLayer);
  canvas.add("RectTransform");
  canvas.add("Canvas", {{"worldCamera", ref(eye)}, {"planeDistance", 100}});
  canvas.add("GraphicRaycaster");
  return templateFile(root);
}

// A window's own full-screen canvas with its card.
SceneObject& window(SceneObject& root, engine::Vec2 cardSize, engine::Vec2 cardCentre = {}) {
  // The root follows its parent's size, while the card keeps the size given in design pixels.
  stretch(root);
  root.add("Canvas", {{"overrideSorting", true}});
  return card(root, "Panel", cardSize, cardCentre);
}

void title(SceneObject& panel, const std::string& key, float y) {
  textLine(panel, key, style::heading(64), {760, 100}, {0, y});
}

// A labelled switch row: the label on the left, the switch (both pictures, one shown) with
// its state word on the right.
void switchRow(SceneObject& panel, const std::string& name, const std::string& key, float y) {
  // Across the card the row's parts meet without overlapping: the label spans -365 to -45, the
  // state word -40 to 140 and the switch 140 to 340. Changing one width or centre means checking
  // the other two.
  textLine(panel, key,
           {.fontSize = 50,
            .color = style::kInk,
            .bold = true,
            .alignment = engine::TextAlign::MiddleLeft},
           {320, 100}, {-205, y});
  SceneObject& toggle = panel.addChild(name);
  rect(toggle, {200, 110}, {240, y});
  // A transparent image that still takes the pointer gives the switch one hit area, whichever
  // picture is showing; the two pictures themselves let taps through.
  image(toggle, "UI/white", {.color = hex(0xFFFFFF, 0), .raycastTarget = true});
  button(toggle, {});
  image(rect(toggle.addChild("On"), {200, 110}), "UI/switch_on");
  // Only the Off picture is hidden, so the template starts as switched on, in step with the
  // "switch_on" state word below.
  image(rect(toggle.addChild("Off"), {200, 110}), "UI/switch_off").setActive(false);
  SceneObject& state = toggle.addChild("State");
  // Relative to the switch, not the card: 240 - 190 puts its centre at 50 on the card.
  rect(state, {180, 60}, {-190, 0});
  // Beside the switch; the label on the left ends before it.
  localizedText(
      state, "switch_on",
      {.fontSize = 36, .color = style::kSoftInk, .alignment = engine::TextAlign::MiddleRight});
}

Json settingsWindow() {
  IdSource ids;
  SceneObject root(ids, "SettingsWindow");
  SceneObject& panel = window(root, {900, 1220}, {0, 20});
  title(panel, "settings_title", 500);
  switchRow(panel, "MusicToggle", "settings_music", 330);
  switchRow(panel, "SoundToggle", "settings_sound", 170);
  SceneObject& language = labelledButton(panel, "settings_language", style::kBlue,
                                         style::kButtonSize, {0, -10}, {}, "LanguageButton");
  // A child of the button, so it moves with it; its text lets taps through to the button.
  // "English" stands until code writes another name.
  SceneObject& current = language.addChild("CurrentLanguage");
  rect(current, {560, 50}, {0, -52});
  plainText(current, "English", {.fontSize = 34, .color = style::kWhite});
  labelledButton(panel, "settings_reset", style::kRed, style::kButtonSize, {0, -230}, {},
                 "ResetProgressButton");
  labelledButton(panel, "close", style::kGrey, style::kSmallButtonSize, {0, -450}, {},
                 "CloseButton");
  return templateFile(root);
}

// The rows show nine languages at a time; the rest scroll into view.
constexpr int kVisibleRows = 9;
// The row height sizes both the list and the LanguageItem template, so the two must go on sharing
// it.
constexpr float kRowHeight = 104, kRowSpacing = 10;

Json languageWindow() {
  IdSource ids;
  SceneObject root(ids, "LanguageWindow");
  SceneObject& panel = window(root, {880, 1520}, {0, 0});
  title(panel, "language_title", 650);
  SceneObject& list = panel.addChild("List");
  // Nine rows with eight gaps between them: 9 * 104 + 8 * 10 = 1016.
  const float height = kVisibleRows * kRowHeight + (kVisibleRows - 1) * kRowSpacing;
  rect(list, {760, height}, {0, 20});
  // Takes the drags that begin between the rows.
  image(list, "UI/white", {.color = hex(0xFFFFFF, 0), .raycastTarget = true});
  list.add("ScrollList", {{"rowHeight", kRowHeight}, {"spacing", kRowSpacing}});
  // Starts at the same size as the list, 760 x 1016.
  rect(list.addChild("Content"), {760, height});
  // Shown while rows lie out of sight above or below (the list shows one or the other).
  for (const auto& [name, arrow, y] : {std::tuple{"MoreAbove", "▲", height / 2 + 26},
                                       std::tuple{"MoreBelow", "▼", -height / 2 - 26}}) {
    // Both hints start hidden. Their centres lie 508 + 26 = 534 from the list's centre, so at 44
    // high they begin 4 pixels outside its edge and don't cover a row.
    SceneObject& hint = list.addChild(name).setActive(false);
    rect(hint, {120, 44}, {0, y});
    plainText(hint, arrow, {.fontSize = 36, .color = style::kSoftInk});
  }
  labelledButton(panel, "close", style::kGrey, style::kSmallButtonSize, {0, -640}, {},
                 "CloseButton");
  return templateFile(root);
}

Json languageItem() {
  IdSource ids;
  SceneObject item(ids, "LanguageItem");
  // At 720 wide, a row centred in the 760 list leaves 20 pixels free on either side, where the
  // list's own image takes the drag.
  rect(item, {720, kRowHeight});
  image(item, "UI/white", {.color = hex(0xEFEAF8), .raycastTarget = true});
  button(item, {});
  item.add("LanguageItem");
  SceneObject& label = item.addChild("Label");
  rect(label, {680, kRowHeight});
  // The empty string leaves the text field out altogether; the name is for code to fill in.
  plainText(label, "", {.fontSize = 46, .color = style::kInk, .bold = true});
  return templateFile(item);
}

Json confirmWindow() {
  IdSource ids;
  SceneObject root(ids, "ConfirmWindow");
  SceneObject& panel = window(root, {860, 720});
  // Built by hand because title() and textLine() would name these objects after their keys; here
  // they are "Title" and "Body", whatever text they show.
  SceneObject& heading = panel.addChild("Title");
  rect(heading, {760, 110}, {0, 230});
  localizedText(heading, "confirm_reset_title", style::heading(60));
  SceneObject& body = panel.addChild("Body");
  rect(body, {740, 220}, {0, 40});
  localizedText(body, "confirm_reset_body", style::body(42));
  // The choice that cannot be undone (resetting, quitting) is the red one.
  labelledButton(panel, "confirm_yes", style::kRed, {340, 120}, {-190, -220}, {}, "ConfirmYes");
  // Centres at -190 and 190 with a width of 340 leave a gap of 40 between the two buttons and 70
  // to either edge of the 860 card.
  labelledButton(panel, "confirm_no", style::kGrey, {340, 120}, {190, -220}, {}, "ConfirmNo");
  return templateFile(root);
}

Json pauseWindow() {
  IdSource ids;
  SceneObject root(ids, "PauseWindow");
  SceneObject& panel = window(root, {820, 760});
  title(panel, "pause_title", 250);
  labelledButton(panel, "pause_resume", style::kGreen, style::kButtonSize, {0, 40}, {},
                 "ResumeButton");
  labelledButton(panel, "pause_menu", style::kOrange, style::kButtonSize, {0, -200}, {},
                 "MenuButton");
  return templateFile(root);
}

}  // namespace

// The templates share no objects, so the order of these calls matters only to the writer. A new
// window needs its own builder and a line here.
void writeWindowTemplates(ContentWriter& writer) {
  writer.writeTemplate("UIPrefabs/UI Root", uiRoot());
  writer.writeTemplate("UIPrefabs/SettingsWindow", settingsWindow());
  writer.writeTemplate("UIPrefabs/LanguageWindow", languageWindow());
  writer.writeTemplate("UIPrefabs/LanguageItem", languageItem());
  writer.writeTemplate("UIPrefabs/ConfirmWindow", confirmWindow());
  writer.writeTemplate("UIPrefabs/PauseWindow", pauseWindow());
}

}  // namespace content
