#include "app/player.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {

void run(engine::Engine& engine, const engine::BackendAttachment& attachment,
         const RunLimits& limits) {
  constexpr float kFrame = 1.0f / 60.0f;
  // A window shows one frame per 1/60 s; with fixed steps each of them still counts 1/60 s.
  const bool paced = limits.realTime;
  const bool wallClockSteps = limits.realTime && !limits.fixedSteps;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; !limits.frames || frame < *limits.frames; ++frame) {
    const auto now = Clock::now();
    float delta = kFrame;
    if (wallClockSteps && frame > 0) {
      // A stall (a dragged window, a debugger) must not turn into one enormous step.
      delta = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
    }
    last = now;
    if (limits.steppedClock) limits.steppedClock->now += delta;
    if (limits.stats) limits.stats->frameBegins();
    engine.frame(delta);
    if (limits.stats) limits.stats->frameEnds(attachment.backend().lastFill());
    if (limits.finished && limits.finished()) break;
    if (attachment.quitRequested() || engine.quitRequested()) break;
    if (paced) {
      auto spent = Clock::now() - last;
      auto budget = std::chrono::duration<float>(kFrame);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

}  // namespace app
