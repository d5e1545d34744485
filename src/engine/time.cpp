/*
 * Advances the game and unscaled clocks once per frame, and swaps the reported delta while fixed
 * steps run.
 */
#include "engine/time.h"

namespace engine {

RealClock steadyClock() {
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

Time::Time(RealClock clock) : clock_(std::move(clock)), start_(clock_()) {}

void Time::beginFrame(float unscaledDelta, bool paused) {
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = paused ? 0 : unscaledDelta * timeScale_;
  unscaledTime_ += unscaledDelta;
  time_ += deltaTime_;
}

void Time::setInFixedStep(bool in) {
  // A repeated call must change nothing: entering twice would save the fixed step over the frame's
  // own delta, and leaving would then restore the wrong value.
  if (in == inFixedStep_) return;
  inFixedStep_ = in;
  if (in) {
    savedDelta_ = deltaTime_;
    deltaTime_ = fixedDeltaTime_;
  } else {
    deltaTime_ = savedDelta_;
  }
}

}  // namespace engine
