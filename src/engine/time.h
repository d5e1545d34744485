#pragma once
// Frame time. Game time advances by the frame delta times the time scale, and not at all while
// the application is paused; unscaled time advances by every frame's delta; real time comes
// from a clock that tests replace.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// Real seconds since an arbitrary start; the player uses the steady clock, tests a fake one.
using RealClock = std::function<double()>;
RealClock steadyClock();

class Time {
 public:
  explicit Time(RealClock clock = steadyClock());

  // Seconds of game time since the previous frame (scaled).
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game time since start (scaled), and unscaled time since start.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Real time since the engine started, read from the clock now.
  double realtimeSinceStartup() const { return clock_() - start_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  // Frames begun since start; 0 during the first frame.
  std::int64_t frameCount() const { return frameCount_; }
  // True while fixed-rate steps run: deltaTime() then reads the fixed step.
  bool inFixedStep() const { return inFixedStep_; }

  // Engine side. A paused frame (the application is paused) takes no game time.
  void beginFrame(float unscaledDelta, bool paused = false);
  void setInFixedStep(bool in);

 private:
  RealClock clock_;
  double start_;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, savedDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  std::int64_t frameCount_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
