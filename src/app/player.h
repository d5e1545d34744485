#pragma once
// Runs the engine frame by frame on its attached backend.

#include "app/frame_stats.h"
#include "backends/backend_attachment.h"
#include "engine/engine.h"
#include "engine/routine.h"

#include <functional>
#include <optional>

namespace app {

// The headless player's real clock: the frames run so far times their step, so that what reads
// the real clock (the card shuffle) repeats from launch to launch. The engine reads it through
// reader(); run() moves it on before each frame.
struct SteppedClock {
  double now = 0;
  engine::RealClock reader() {
    return [this] { return now; };
  }
};

struct RunLimits {
  std::optional<int> frames;  // stop after this many frames
  // Asked after every frame; true ends the run (the autoplay driver's "done").
  std::function<bool()> finished;
  // Frames as long as the real time they took, one per 1/60 s (a window); false: fixed 1/60 s
  // frames as fast as they go (headless).
  bool realTime = false;
  // Steps of exactly 1/60 s even in a window, so that a given frame always shows the same
  // thing (screenshots).
  bool fixedSteps = false;
  // Headless: the engine's real clock, moved on by each frame's step.
  SteppedClock* steppedClock = nullptr;
  // Times every frame (--frame-stats).
  FrameStats* stats = nullptr;
};

// What comes before the first frame of play. First the bundles the first screen needs are
// opened: frames of no game time run until `opening` has finished (the URL loader answers at
// the end of a frame: on the desktop from the files, in a browser from its downloads, which
// arrive only between two of the browser's frames, so there this is a state of its per-frame
// loop, never a wait). Then `start` loads the scene and attaches the backend; it returns the
// attachment to run on, or null when the game cannot start (it has said why).
struct Startup {
  engine::RoutineHandle opening;
  std::function<const engine::BackendAttachment*()> start;
};

// Headless: fixed 1/60 s frames as fast as they go. In real time: one frame per 1/60 s (with
// fixedSteps, each frame counts 1/60 s whatever it took). Returns when a limit is reached or
// the window is closed (in a browser, never: the page's frames go on). The application is
// paused while the window is in the background (the attachment's doing). `limits` is read
// after `start`, which may fill it in.
void run(engine::Engine& engine, const Startup& startup, const RunLimits& limits);

}  // namespace app
