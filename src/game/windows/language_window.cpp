/*
 * Fills a popup with one row per language and turns a tap on a row back into that language. The
 * rows come from a pool that OnInit fills, and OnBeforeShow takes them out afresh for each
 * showing. The row's object name is the only link between a row and its language: OnBeforeShow
 * builds it from the prefix and the language code, markCurrent compares it and OnButton takes it
 * apart, so the three must agree on its form.
 */
#include "game/windows/language_window.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/windows/game_settings.h"
#include "game/windows/scroll_list.h"
#include "localization/localization_mgr.h"
#include "ui/core/ui_pool_set.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_res_path_attribute.h"

ENGINE_DESCRIBE(LanguageWindow) {}

namespace {

const Game::UI::UIResPathAttribute kLanguageWindowResPath(LanguageWindow::staticType(),
                                                          "UIPrefabs/LanguageWindow");
constexpr const char* kItemTemplate = "UIPrefabs/LanguageItem";
constexpr const char* kItemPrefix = "Language_";
const engine::Color kCurrent{0.55f, 0.85f, 0.45f, 1};
const engine::Color kOther{1, 1, 1, 1};

}  // namespace

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enum falls through the switch and gives an empty view.
std::string_view LanguageWindow::OwnName(LanguageName language) {
  switch (language) {
    case LanguageName::c_english:
      return "English";
    case LanguageName::c_chs:
      return "简体中文";
    case LanguageName::c_cht:
      return "繁體中文";
    case LanguageName::c_japanese:
      return "日本語";
    case LanguageName::c_korean:
      return "한국어";
    case LanguageName::c_thai:
      return "ไทย";
    case LanguageName::c_vietnamese:
      return "Tiếng Việt";
    case LanguageName::c_indonesia:
      return "Bahasa Indonesia";
    case LanguageName::c_spanish:
      return "Español";
    case LanguageName::c_portuguese:
      return "Português";
    case LanguageName::c_french:
      return "Français";
    case LanguageName::c_russian:
      return "Русский";
    case LanguageName::c_german:
      return "Deutsch";
  }
  return {};
}

// This order decides the rows on screen and differs from the enum's values: Portuguese stands
// second here but has the value 9. A language left out of this list gets no row.
const std::vector<LanguageName>& LanguageWindow::ListOrder() {
  static const std::vector<LanguageName> order = {
      LanguageName::c_english,    LanguageName::c_portuguese, LanguageName::c_russian,
      LanguageName::c_spanish,    LanguageName::c_chs,        LanguageName::c_cht,
      LanguageName::c_japanese,   LanguageName::c_korean,     LanguageName::c_thai,
      LanguageName::c_vietnamese, LanguageName::c_indonesia,  LanguageName::c_french,
      LanguageName::c_german};
  return order;
}

void LanguageWindow::OnInitProperty(Game::UI::UIWindowProperty& property) {
  property.windowType = Game::UI::UIWindowType::Popup;
  property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.5f;
}

void LanguageWindow::OnInit() {
  PoolSet().PreInitPool(kItemTemplate);
}

void LanguageWindow::OnBeforeShow(const Game::UI::WindowData&) {
  auto* list = Game::UI::Core::UITools::FindDeepChild<ScrollList>(&gameObject(), "List");
  engine::Transform* content = list ? list->transform().find("Content") : nullptr;
  if (!content) {
    engine::log::error("the language list has no \"List/Content\"");
    return;
  }
  // The rows go back to the pool and come out again in the table's order.
  PoolSet().PutBackAll();
  // The old references go together with the rows they named, so markCurrent colours just the rows
  // of this showing.
  items_.clear();
  for (LanguageName language : ListOrder()) {
    auto* item = PoolSet().TakeOut(kItemTemplate);
    // An empty pool ends the filling early; the rows taken so far are still laid out and marked.
    if (!item) break;
    engine::GameObject& row = item->AttachedSceneObject();
    row.transform().setParent(content, false);
    // ScrollList places rows in child order, and a row reused from the pool may keep an old place
    // among its siblings. Moving each one to the end makes the child order follow ListOrder.
    row.transform().setAsLastSibling();
    // For Russian the name is "Language_c_russian"; OnButton drops the nine characters of the
    // prefix and looks up "c_russian".
    row.setName(kItemPrefix + std::string(toString(language)));
    if (auto* label = Game::UI::Core::UITools::FindDeepChild<engine::Text>(&row, "Label")) {
      label->setText(std::string(OwnName(language)));
    }
    items_.emplace_back(&row);
  }
  // Comes after the loop because the scroll range is computed from the rows present; it also
  // places them.
  list->scrollTo(0);
  markCurrent();
}

void LanguageWindow::markCurrent() {
  const std::string current = kItemPrefix + LocalizationMgr::GetCurrentLanguageName();
  for (auto& row : items_) {
    if (!row) continue;
    if (auto* image = row->getComponent<engine::Image>()) {
      // Rows that do not match are coloured too, so the previously marked row loses its mark.
      image->color = row->name() == current ? kCurrent : kOther;
    }
  }
}

void LanguageWindow::OnButton(const std::string& name) {
  if (name == "CloseButton") {
    Hide();
    return;
  }
  if (!name.starts_with(kItemPrefix)) return;
  // A code that names no language gives an empty result, and the tap does nothing.
  if (auto language = languageNamed(name.substr(std::string_view(kItemPrefix).size()))) {
    GameSettings::ChooseLanguage(*language);
    // Must follow ChooseLanguage, since the mark is read from the current language.
    markCurrent();
    Hide();
  }
}
