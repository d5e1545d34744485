#pragma once
// The real game scene on the engine harness, driven the way a player drives it: by tapping
// buttons and pictures at their places on the screen.

#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/flow/save.h"
#include "testing/harness.h"

#include <filesystem>
#include <optional>
#include <string>

class GameSession {
 public:
  // A fresh data folder, or `dataDir` to restart on saved progress.
  explicit GameSession(std::filesystem::path dataDir = {});

  engine::testing::Harness& harness() { return *h_; }
  GameManager& gm() { return *GameManager::instance; }
  Save& save() { return *Save::instance; }

  // The enabled button bound to `method` (with `arg` when given), or nullptr.
  engine::Button* button(const std::string& method, std::optional<int> arg = std::nullopt);
  // Taps it and runs the frames of the tap; false when there is no such button.
  bool press(const std::string& method, std::optional<int> arg = std::nullopt);
  // Taps the middle of an object (a UI rectangle or a collider) and runs the frames of the tap.
  void tapObject(engine::GameObject& object);
  // Active objects with a collider and this tag.
  std::vector<engine::GameObject*> tagged(const std::string& tag);
  // Runs frames until `done` holds or `seconds` have passed (unscaled); whether it held.
  bool runUntil(const std::function<bool()>& done, double seconds);

 private:
  std::unique_ptr<engine::testing::Harness> h_;
};
