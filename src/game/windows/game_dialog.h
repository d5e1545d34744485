#pragma once
// What the game's windows share: a card named "Panel" that pops in when the window opens and
// shrinks away when it closes, and clicks on the window's buttons handled by button name.

#include "ui/base_window.h"

#include <string>

class GameDialog : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
 public:
  void EnterAnimation(const Game::UI::WindowData& showData,
                      std::function<void()> onComplete) override;
  void ExitAnimation(const Game::UI::WindowData& hideData,
                     std::function<void()> onComplete) override;

 protected:
  // A button of the window was clicked (not while the window is locked).
  virtual void OnButton(const std::string& name) = 0;

  void OnClickCollider(engine::GameObject* clicked) override;
  // The back key and a tap beside the card close the window.
  void OnAndroidBackDown() override { Hide(); }
  void OnClickBgMask() override { Hide(); }

  engine::Transform* panel();
  // The text component of the named descendant, if it has one.
  engine::Text* textOf(const std::string& childName);
};
