#pragma once
// Game::CoroutineController: a host for routines of code that is not itself a component. It
// runs delayed actions (after seconds or after frames) and the controllable routines of
// CoroutineInfo handles. Its scene object, "[CoroutineController]", is made on first use,
// survives scene loads and is hidden from hierarchy listings. Main thread only.

#include "core/coroutine_info.h"
#include "core/stage_singleton.h"
#include "engine/routine.h"

#include <functional>
#include <memory>

namespace Game {

class CoroutineController : public StageSingleton<CoroutineController> {
  ENGINE_COMPONENT(CoroutineController)

 public:
  using Action = std::function<void()>;

  // A handle for `routine`, not started; nullptr for an empty routine.
  static std::shared_ptr<CoroutineInfo> CreateCoroutine(engine::Routine routine);

  // Calls `action` once `delay` seconds (at least none) have passed: real, unscaled time
  // when `realtime` is true, game time otherwise. Never inside this call, even at 0 seconds.
  // An empty action starts nothing and gives an empty handle.
  engine::RoutineHandle DelayDoAction(float delay, Action action) {
    return DelayDoAction(delay, false, std::move(action));
  }
  engine::RoutineHandle DelayDoAction(float delay, bool realtime, Action action);
  static engine::Routine _DelayDoAction(float delay, bool realtime, Action action);

  // Calls `action` after `frame` frames: on the frame-th following frame, or with
  // `EndOfFrame` at the end of the frame-th frame counted from this one. With frame <= 0 it
  // runs before this returns. An empty action starts nothing.
  void DelayFrameDoAction(int frame, Action action) {
    DelayFrameDoAction(frame, false, std::move(action));
  }
  void DelayFrameDoAction(int frame, bool EndOfFrame, Action action);
  static engine::Routine _DelayFrameDoAction(int frame, bool EndOfFrame, Action action);

 protected:
  void OnInit() override;
};

}  // namespace Game
