// The web player's main loop: the browser calls one frame per display refresh
// (requestAnimationFrame); nothing may block it. run() starts the loop and never returns:
// main()'s objects stay alive for the frames that follow (the browser's loop does not unwind
// the stack). The loop first opens the bundles the first screen needs, a frame of no game time
// per refresh, then starts the game and plays it. The page reaches the running game through
// the functions exported below.
//
// Where the desktop reads a file at the end of the frame that asked for it, the browser's
// download takes refreshes of its own. While the bundles open, and in a run on fixed frames
// (autoplay, screenshots), the next frame waits for the downloads the last one left: the
// frames are the desktop's, frame for frame, and so is the game a seed plays. A player's game
// goes on meanwhile (the levels' bundles come ahead of need).

#include "app/player.h"
#include "app/screen_dump.h"
#include "app/web/web_downloads.h"
#include "engine/bundles/url_loader.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"
#include "engine/resources.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace app {

namespace {

struct Loop {
  engine::Engine* engine = nullptr;
  Startup startup;
  const engine::BackendAttachment* attachment = nullptr;  // once started
  const RunLimits* limits = nullptr;
  int frame = 0;
  double last = 0;       // the previous frame's start, in milliseconds
  bool holding = false;  // the next frame waits for what the last one left (see below)
  bool stopped = false;
};

Loop loop;

void stop() {
  loop.stopped = true;
  emscripten_cancel_main_loop();
  // No frame runs the pool's slices from now on: the files still to write (the save of a run
  // just won) are written here, before the page hears that the run is over.
  engine::fileWrites().waitForAll();
  EM_ASM({
    if (Module.onStopped) Module.onStopped();
  });
}

// Opens the first screen's bundles, then starts the game; false while that goes on or when the
// game cannot start.
// After a frame on fixed steps (or of the opening), the downloads it left, which the desktop
// reads at that frame's end. True while they take more refreshes; once in, they finish as the
// end of that frame would have finished them.
bool holdingAfterFrame() {
  if (!loop.holding) return false;
  if (web::downloadsInFlight() > 0) return true;
  loop.holding = false;
  loop.engine->urls().completeRequests();
  return false;
}

bool started() {
  if (loop.attachment) return true;
  if (holdingAfterFrame()) return false;
  if (loop.startup.opening.running()) {
    loop.engine->frame(0);
    loop.holding = true;
    return false;
  }
  loop.attachment = loop.startup.start();
  if (!loop.attachment) {
    stop();
    return false;
  }
  EM_ASM({
    if (Module.onRunning) Module.onRunning();
  });
  return true;
}

void oneFrame() {
  if (!started()) return;
  const RunLimits& limits = *loop.limits;
  if (holdingAfterFrame()) return;
  constexpr float kFrame = 1.0f / 60.0f;
  const bool paced = limits.realTime && !limits.fixedSteps;
  const double now = emscripten_get_now();
  float delta = kFrame;
  // A stall (a tab in the background) must not turn into one enormous step.
  if (paced && loop.frame > 0) delta = std::clamp(float((now - loop.last) / 1000.0), 0.001f, 0.1f);
  loop.last = now;
  if (limits.steppedClock) limits.steppedClock->now += delta;
  if (limits.stats) limits.stats->frameBegins();
  loop.engine->frame(delta);
  loop.holding = limits.fixedSteps;
  if (limits.stats) limits.stats->frameEnds(loop.attachment->backend().lastFill());
  ++loop.frame;
  EM_ASM({
    if (Module.onFrame) Module.onFrame();
  });
  if ((limits.frames && loop.frame >= *limits.frames) || (limits.finished && limits.finished()) ||
      loop.attachment->quitRequested() || loop.engine->quitRequested()) {
    stop();
  }
}

}  // namespace

void run(engine::Engine& engine, const Startup& startup, const RunLimits& limits) {
  loop.engine = &engine;
  loop.startup = startup;
  loop.limits = &limits;
  // 0: at the browser's refresh rate; true: this call does not return.
  emscripten_set_main_loop(oneFrame, 0, true);
}

}  // namespace app

// What the page's window.picpuzzle calls.
extern "C" {

// The --dump-screen document of what is on screen now, as JSON text (valid until the next
// call); "null" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* picpuzzle_dump_screen() {
  static std::string text;
  text = app::loop.engine ? app::describeScreen(*app::loop.engine).dump() : "null";
  return text.c_str();
}

// The page has added files to the game's content folder (its later package): the resource
// store looks at its folders again.
EMSCRIPTEN_KEEPALIVE void picpuzzle_files_added() {
  if (app::loop.engine) app::loop.engine->resources().rescan();
}

// The design screen's size in design pixels, which the page fits into its window.
EMSCRIPTEN_KEEPALIVE int picpuzzle_design_width() {
  return engine::platform::screenSize().width;
}
EMSCRIPTEN_KEEPALIVE int picpuzzle_design_height() {
  return engine::platform::screenSize().height;
}

}  // extern "C"
