#pragma once
// A yes-or-no question above every other window (Popup2 layer): "ConfirmYes" runs the
// question's answer and closes, "ConfirmNo", the close button, the back key and a tap beside
// the card close it without.

#include "game/windows/game_dialog.h"

#include <functional>

class ConfirmWindow : public GameDialog {
  ENGINE_COMPONENT(ConfirmWindow)

 public:
  // The show data of a question: its title and text (language table keys) and what yes does.
  static Game::UI::WindowData Ask(const std::string& titleKey, const std::string& bodyKey,
                                  std::function<void()> onYes);

 protected:
  void OnInitProperty(Game::UI::UIWindowProperty& property) override;
  void OnBeforeShow(const Game::UI::WindowData& showData) override;
  void OnButton(const std::string& name) override;

 private:
  std::function<void()> onYes_;
};
