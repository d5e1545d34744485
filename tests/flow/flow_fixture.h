#pragma once
// A small game screen for run tests: the game manager with its panels and texts, the clocks,
// the save component and the analytics builders, on the engine harness. Every panel is an
// object of its own so tests can see what is shown.

#include "ads/dadian_script.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"
#include "game/flow/save.h"
#include "game/flow/timer.h"
#include "localization/localization_text.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"
#include "testing/harness.h"

#include <string>
#include <vector>

// The game's own resource tree (texts, sounds, pictures) from the build.
engine::testing::Harness::Options gameResources();

class FlowFixture {
 public:
  explicit FlowFixture(int levelButtons = 10);

  engine::testing::Harness h{gameResources()};
  GameManager* gm = nullptr;
  Timer* timer = nullptr;
  Save* save = nullptr;
  ButtonControl* buttons = nullptr;

  engine::GameObject& panel(const std::string& name);
  bool shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  std::string text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "?"; }
  // The analytics events written so far.
  std::vector<sdk::analytics::LoggedEvent> events() const;
  std::vector<std::string> eventNames() const;

  // Starts a timed run as the picture is in play, with `wincount` pictures to win.
  void startTimedRun(int wincount, float runTime = 60);

 private:
  engine::GameObject* root_ = nullptr;
};
