#pragma once
// The settings: music and sound switches, the language row (opens the language list), the
// progress reset (asks first) and the close button. Normal layer, a black mask that closes it.

#include "game/windows/game_dialog.h"

class SettingsWindow : public GameDialog {
  ENGINE_COMPONENT(SettingsWindow)

 protected:
  void OnInitProperty(Game::UI::UIWindowProperty& property) override;
  void OnBeforeShow(const Game::UI::WindowData& showData) override;
  void OnRefreshLanguage() override;
  void OnButton(const std::string& name) override;

 private:
  // Shows the switches' states and the current language's own name.
  void refresh();
  void showSwitch(const std::string& toggle, bool on);
};
