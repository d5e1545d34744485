#pragma once
// Runs the engine frame by frame, with or without a backend.

#include "engine/backend/backend.h"
#include "engine/engine.h"

#include <functional>
#include <optional>

namespace app {

struct RunLimits {
  std::optional<int> frames;  // stop after this many frames
  // Asked after every frame; true ends the run (the autoplay driver's "done").
  std::function<bool()> finished;
  // Input of the frame besides the backend's (the autoplay driver's taps).
  std::function<void(engine::Input&)> extraInput;
};

// Headless: fixed 1/60 s frames as fast as they go. With a backend: real time, one frame per
// display refresh or 1/60 s. Returns when a limit is reached or the window is closed.
void run(engine::Engine& engine, engine::Backend* backend, const RunLimits& limits);

}  // namespace app
