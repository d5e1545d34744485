#pragma once
// The language list (Popup layer): the language table's thirteen languages, each written in
// its own script, as items named "Language_<code>" ("Language_c_russian") in a list that
// scrolls when it is taller than its viewport. A tap on one switches the game to it at once.

#include "game/windows/game_dialog.h"
#include "localization/language_name.h"

#include <string_view>
#include <vector>

class LanguageWindow : public GameDialog {
  ENGINE_COMPONENT(LanguageWindow)

 public:
  // The language's name in its own script ("Русский", "ไทย").
  static std::string_view OwnName(LanguageName language);
  // The languages in the language table's column order.
  static const std::vector<LanguageName>& ListOrder();

 protected:
  void OnInitProperty(Game::UI::UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const Game::UI::WindowData& showData) override;
  void OnButton(const std::string& name) override;

 private:
  // Marks the current language's item.
  void markCurrent();
  std::vector<engine::Ref<engine::GameObject>> items_;
};
