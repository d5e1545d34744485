#pragma once
// Work the ad SDK does later, on the engine's unscaled clock: the network is not paused when
// the game slows or stops its own time.

#include "engine/fwd.h"

#include <functional>
#include <vector>

namespace sdk::ads {

class DelayedActions {
 public:
  explicit DelayedActions(const engine::Time& time) : time_(time) {}

  // Runs `action` at the first run() at least `seconds` from now; at 0 seconds, at the next
  // run(). It never runs inside the call that schedules it, so events are never raised inside
  // the call that causes them.
  void after(double seconds, std::function<void()> action);

  // Runs the actions that are due and were scheduled before this call, in order of due time,
  // then of scheduling.
  void run();

 private:
  // Kept in order of scheduling.
  struct Action {
    double due;
    std::function<void()> run;
  };
  const engine::Time& time_;
  std::vector<Action> pending_;
};

}  // namespace sdk::ads
