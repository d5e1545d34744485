#pragma once
// The engine: one scene and the services its components use (time, randomness, input,
// resources, stored settings, delayed calls and routines, tweens, audio, UI), stepped one
// frame at a time. A component reaches the engine that runs it through Component::engine().
//
// The services are declared here, not defined: include the header of the one you use
// (engine/tween.h for tweens(), engine/audio/audio_mixer.h for audio(), ...).

#include "engine/fwd.h"
#include "engine/time.h"

#include <array>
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

  // The engine whose frame is running (the one created last while none runs). Only for free
  // functions that have no object to ask: a component asks Component::engine(), and code
  // that is handed an engine uses that one.
  static Engine& current();
  static bool hasCurrent();

  Scene& scene() { return *scene_; }
  // Loads that replace the current scene.
  SceneLoader& sceneLoader() { return *sceneLoader_; }
  Time& time() { return time_; }
  Random& random() { return *random_; }
  Input& input() { return *input_; }
  Resources& resources() { return *resources_; }
  UrlLoader& urls() { return *urls_; }
  Settings& settings() { return *settings_; }
  TweenRunner& tweens() { return *tweens_; }
  AudioMixer& audio() { return *audio_; }
  UiSystem& ui() { return *ui_; }
  ScreenReport& screenReport() { return *screenReport_; }
  // The immediate-mode GUI, for onGui() hooks.
  Gui& gui() { return *gui_; }

  using System = std::function<void()>;
  void addSystem(Stage stage, System system);

  // Feeds this frame's input before the Input stage (the backend's event pump).
  void setInputSource(std::function<void(Input&)> source) { inputSource_ = std::move(source); }

  // Receives every frame's draw list in the Render stage (the backend's present).
  // What the scene shows as it stands (the UI's draw list and the GUI pass's last items),
  // without running a frame: the first frame's likely picture, before it runs.
  DrawList drawList();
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
  friend class Component;
  friend class Scene;
  Scheduler& scheduler() { return *scheduler_; }
  void runStage(Stage stage);
  // Starts, fixed steps, updates, delayed calls, routines, tweens and late updates: what
  // stands still while the application is paused.
  void runGameSteps();

  Time time_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<UrlLoader> urls_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneLoader> sceneLoader_;
  // Each stage's systems in the order they were added, so a stage walks only its own.
  std::array<std::vector<System>, 3> stageSystems_;
  std::function<void(Input&)> inputSource_;
  std::function<void(const DrawList&)> presenter_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<ScreenReport> screenReport_;
  std::unique_ptr<Gui> gui_;
  double fixedAccumulator_ = 0;
  // One bit per PauseReason; and the state components last heard.
  unsigned pauseReasons_ = 0;
  bool quitRequested_ = false;
  bool pauseHeard_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
