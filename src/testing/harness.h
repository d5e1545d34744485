#pragma once
// Drives an engine the way tests need it: a fresh engine with the null backend, a temporary
// persistent data folder, a fake real-time clock, fixed frame steps, injected input and a
// capture of the log.

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/scene.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace engine::testing {

class Harness {
 public:
  struct Options {
    std::vector<std::filesystem::path> resourceRoots;
    float frameDelta = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    // Reuse a data folder (a restarted game); empty: a fresh one, removed afterwards.
    std::filesystem::path dataDir;
  };

  Harness();
  explicit Harness(Options options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  float frameDelta() const { return delta_; }

  // Runs frames of the fixed delta (the fake real clock moves with them).
  void step(int frames = 1);
  // Runs frames until at least `seconds` of game time have passed; a frame that begins with
  // the application paused, which takes no game time, counts its real length.
  void stepSeconds(double seconds);

  // Input for the next frame.
  void pointerDown(Vec2 position);
  void pointerUp(Vec2 position);
  void pointerMove(Vec2 position);
  void key(Key key);
  // A press in one frame and its release in the next, at the same place.
  void tap(Vec2 position);
  // Input from another driver too, every frame after the harness's own (empty: none).
  void setExtraInput(std::function<void(Input&)> source) { extraInput_ = std::move(source); }

  GameObject* find(std::string_view name) { return scene().find(name); }

 private:
  LogCapture log_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_;
  float delta_;
  double fakeNow_ = 0;
  std::vector<std::function<void(Input&)>> pendingInput_;
  std::function<void(Input&)> extraInput_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
