#pragma once
// The pause menu of a run (Popup layer): the game stands still (the engine's application
// pause) from the moment the window has opened until it starts to close. "ResumeButton", the
// back key and a tap beside the card go back to the run; "MenuButton" ends it and returns to
// the main menu.

#include "game/windows/game_dialog.h"

class PauseWindow : public GameDialog {
  ENGINE_COMPONENT(PauseWindow)

 protected:
  void OnInitProperty(Game::UI::UIWindowProperty& property) override;
  void OnAfterShow(const Game::UI::WindowData& showData) override;
  void OnBeforeHide(const Game::UI::WindowData& hideData) override;
  void OnDestroyWindow() override;
  void OnButton(const std::string& name) override;
};
