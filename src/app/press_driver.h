#pragma once
// The player's --press NAME[@FRAME]: taps buttons and tappable objects by name through the
// real input path, the way a player's finger would.
//
// Presses go in the order given. Each waits for its frame (0 is the first frame; without one,
// as soon as the previous press is over), then taps the middle of the first active,
// interactable button or tappable object (a collider, or a component that takes pointer
// clicks) whose name is NAME or whose path in the hierarchy ends in NAME: pressed in that
// frame, released in the next. A name that finds nothing tappable is one error line; so is a
// press still waiting when the run ends.

#include "app/options.h"
#include "engine/engine.h"
#include "engine/math.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

class PressDriver {
 public:
  PressDriver(engine::Engine& engine, std::vector<PressRequest> presses, std::ostream& errors);

  // This frame's part of the presses; called once per frame, before the frame's input is used.
  void feed(engine::Input& input);
  // Reports the presses that never came; true when every press reached its target.
  bool finish();

 private:
  std::optional<engine::Vec2> locate(const PressRequest& press);
  void fail(const PressRequest& press, const std::string& why);

  engine::Engine& engine_;
  std::vector<PressRequest> presses_;
  std::ostream& errors_;
  std::size_t next_ = 0;
  int frame_ = 0;
  int earliest_ = 0;
  std::optional<engine::Vec2> release_;
  int failures_ = 0;
};

}  // namespace app
