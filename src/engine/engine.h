#pragma once
// The engine: one scene and the services its components use (time, randomness, input,
// resources, stored settings, delayed calls and routines, tweens, audio), stepped one frame at
// a time.
// Components reach the engine that runs them through engine::Engine::current().

#include "engine/audio/audio_mixer.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/scheduler.h"
#include "engine/screen_report.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/ui_system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Work of the engine's own systems (event system, audio, drawing) at fixed points of the
// frame (see frame_order.h).
enum class Stage { Input, LateUpdate, Render };

// Why the application is paused, as a phone pauses an app: its window is in the background
// (minimised, or another window has the focus), or another screen (a full-screen advert)
// covers it, or the game's own pause menu stands over it. Each reason is set and cleared on
// its own.
enum class PauseReason { Background, Covered, Menu };

class Engine {
 public:
  struct Options {
    std::vector<std::filesystem::path> resourceRoots;
    // The persistent data folder; the platform's when empty.
    std::filesystem::path dataDir;
    // The random source's seed; from the system's entropy when empty.
    std::optional<std::uint64_t> seed;
    float fixedDeltaTime = 0.02f;
    RealClock clock = steadyClock();
  };

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame is running (the one created last while none runs).
  static Engine& current();
  static bool hasCurrent();

  Scene& scene() { return *scene_; }
  // Loads that replace the current scene.
  SceneLoader& sceneLoader() { return sceneLoader_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  Settings& settings() { return *settings_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenRunner& tweens() { return tweens_; }
  AudioMixer& audio() { return audio_; }
  UiSystem& ui() { return ui_; }
  ScreenReport& screenReport() { return screenReport_; }

  using System = std::function<void()>;
  void addSystem(Stage stage, System system);

  // Feeds this frame's input before the Input stage (the backend's event pump).
  void setInputSource(std::function<void(Input&)> source) { inputSource_ = std::move(source); }

  // Receives every frame's draw list in the Render stage (the backend's present).
  void setPresenter(std::function<void(const DrawList&)> presenter) {
    presenter_ = std::move(presenter);
  }

  // Runs one frame whose real length was `deltaSeconds`.
  void frame(float deltaSeconds);

  // The application is paused while any reason holds. A frame that begins paused takes no
  // game time and runs no component hook but the GUI pass: starts, fixed steps, updates,
  // delayed calls, routines, tweens and audio stand still, to go on where they were once the
  // application resumes. Input still reaches the UI, engine systems run and the screen is
  // drawn, so what covers the game (an advert, on the unscaled clock) goes on. Components
  // hear onApplicationPause() at the start of the first frame in the new state.
  void setApplicationPaused(bool paused, PauseReason reason = PauseReason::Background);
  bool applicationPaused() const { return pauseReasons_ != 0; }

  // The game asks to end (its own quit button): the desktop player stops after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void runStage(Stage stage);
  // Starts, fixed steps, updates, delayed calls, routines, tweens and late updates: what
  // stands still while the application is paused.
  void runGameSteps();

  Time time_;
  Random random_;
  Input input_;
  Resources resources_;
  std::unique_ptr<Settings> settings_;
  Scheduler scheduler_;
  TweenRunner tweens_;
  AudioMixer audio_;
  std::unique_ptr<Scene> scene_;
  SceneLoader sceneLoader_{*this};
  std::vector<std::pair<Stage, System>> systems_;
  std::function<void(Input&)> inputSource_;
  std::function<void(const DrawList&)> presenter_;
  UiSystem ui_;
  ScreenReport screenReport_;
  double fixedAccumulator_ = 0;
  // One bit per PauseReason; and the state components last heard.
  unsigned pauseReasons_ = 0;
  bool quitRequested_ = false;
  bool pauseHeard_ = false;
  Engine* previous_ = nullptr;
};

// Shorthands for the running engine's services.
inline Scene& scene() {
  return Engine::current().scene();
}
inline Time& time() {
  return Engine::current().time();
}
inline Random& random() {
  return Engine::current().random();
}
inline Input& input() {
  return Engine::current().input();
}
inline Resources& resources() {
  return Engine::current().resources();
}
inline Settings& settings() {
  return Engine::current().settings();
}
inline TweenRunner& tweens() {
  return Engine::current().tweens();
}
inline AudioMixer& audio() {
  return Engine::current().audio();
}

}  // namespace engine
