#pragma once
// The game's way into its windows. The menu's gear ("SettingsButton") and the run's pause
// button ("PauseButton") open them through their click bindings. The back key closes the top
// window first (the window manager sends it there); with no window open it means what the
// screen the player is on means by "back": the screen's own back button on the level lists,
// "More games" and the timed-run panel, the pause menu during a run, and on the main menu the
// question whether to quit. The open windows are reported in the player's screen description
// ("windows", "topWindow"). When the scene starts it applies the player's stored choices.

#include "engine/component.h"

class GameWindows : public engine::Component {
  ENGINE_COMPONENT(GameWindows)

 public:
  void OpenSettings();
  void OpenPause();

 protected:
  void onCreate() override;
  void onDestroy() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  void backWithoutWindow();
  // Whether a window was open when this frame's updates began, before the window manager
  // handled the back key.
  bool hadWindow_ = false;
};
