#pragma once
// The engine: one scene and the services its components use (time, randomness, input,
// resources, stored settings, delayed calls and routines, tweens, audio, UI), stepped one
// frame at a time. A component reaches the engine that runs it through Component::engine().
//
// The services are declared here, not defined: include the header of the one you use
// (engine/tween.h for tweens(), engine/audio/audio_mixer.h for audio(), ...).

#include "engine/time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioMixer;
class Input;
class Random;
class Resources;
class Scene;
class Scheduler;
class Settings;
class TweenRunner;
class UiSystem;
struct DrawList;

// Work of the engine's own systems (event system, audio, drawing) at fixed points of the
// frame (see frame_order.h).
enum class Stage { Input, LateUpdate, Render };

class Engine {
 public:
  struct Options {
    std::vector<std::filesystem::path> resourceRoots;
    // The persistent data folder; the platform's when empty.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0x5eed;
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
  Time& time() { return time_; }
  Random& random() { return *random_; }
  Input& input() { return *input_; }
  Resources& resources() { return *resources_; }
  Settings& settings() { return *settings_; }
  TweenRunner& tweens() { return *tweens_; }
  AudioMixer& audio() { return *audio_; }
  UiSystem& ui() { return *ui_; }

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

 private:
  friend class Component;
  friend class Scene;
  Scheduler& scheduler() { return *scheduler_; }
  void runStage(Stage stage);

  Time time_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::pair<Stage, System>> systems_;
  std::function<void(Input&)> inputSource_;
  std::function<void(const DrawList&)> presenter_;
  std::unique_ptr<UiSystem> ui_;
  double fixedAccumulator_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace engine
