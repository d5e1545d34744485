// Every text of every screen and window of the real game, in each of the thirteen languages,
// laid out with the fonts the game draws with: each fits its box, at no less than half its
// size (the smallest the renderer shrinks a text to).

#include "backends/sdl/font_library.h"
#include "backends/sdl/text_fit.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/windows/confirm_window.h"
#include "game/windows/language_window.h"
#include "game/windows/pause_window.h"
#include "game/windows/settings_window.h"
#include "game_session.h"
#include "localization/language_name.h"
#include "localization/localization_mgr.h"
#include "localization/localization_text.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The path of an object from its scene root, for the failure message.
std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

// Every localized text under `object`, shown or not.
void collect(engine::GameObject& object, std::vector<LocalizationText*>& out) {
  if (auto* text = object.getComponent<LocalizationText>()) out.push_back(text);
  for (int i = 0; i < object.transform().childCount(); ++i) {
    if (engine::Transform* child = object.transform().child(i)) collect(child->gameObject(), out);
  }
}

TEST(TextsFit, EveryTextOfEveryScreenAndWindowFitsItsBoxInEveryLanguage) {
  GameSession session;
  auto* ui = Game::UI::UIManager::Instance();
  // The windows' templates are made by showing them, as the player opens them.
  ui->ShowWindow<SettingsWindow>();
  ui->ShowWindow<LanguageWindow>();
  ui->ShowWindow<PauseWindow>();
  ui->ShowWindow<ConfirmWindow>(
      ConfirmWindow::Ask("confirm_reset_title", "confirm_reset_body", [] {}));
  session.harness().step(30);

  std::vector<LocalizationText*> texts;
  for (const auto& root : session.harness().scene().roots()) collect(*root, texts);
  ASSERT_GT(texts.size(), 50u) << "the game's screens and windows hold their texts";

  engine::sdl::FontLibrary fonts;
  const LanguageName chosen = LocalizationMgr::GetCurrentLanguageType();
  int checked = 0;
  for (const LanguageName language : AllLanguageNames) {
    LocalizationMgr::ChangeLanguage(language);
    for (LocalizationText* text : texts) {
      const auto* box = text->getComponent<engine::RectTransform>();
      ASSERT_NE(box, nullptr) << pathOf(text->gameObject());
      const engine::Rect r = box->rect();
      const std::string shown = text->text();
      if (shown.empty()) continue;
      const int width = static_cast<int>(std::floor(r.width));
      const int height = static_cast<int>(std::floor(r.height));
      const auto fit =
          engine::sdl::fitText(fonts, shown, text->bold, text->fontSize, width, width, height);
      EXPECT_TRUE(fit.fits) << toString(language) << ": \"" << shown << "\" at " << text->fontSize
                            << " pixels does not fit its " << width << " x " << height << " box at "
                            << pathOf(text->gameObject());
      ++checked;
    }
  }
  LocalizationMgr::ChangeLanguage(chosen);
  EXPECT_GT(checked, 13 * 50);
}

}  // namespace
