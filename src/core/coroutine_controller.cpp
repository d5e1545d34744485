/*
 * Turns delayed actions into routines that wait first and call the action last, and starts them on
 * this component. The object is set up once to outlive scene loads.
 */
#include "core/coroutine_controller.h"

#include "engine/type_builder.h"

#include <algorithm>
#include <utility>

namespace Game {

ENGINE_DESCRIBE(CoroutineController) {}

void CoroutineController::OnInit() {
  gameObject().setPersistent(true);
  gameObject().setHiddenInHierarchy(true);
}

std::shared_ptr<CoroutineInfo> CoroutineController::CreateCoroutine(engine::Routine routine) {
  if (!routine.valid()) return nullptr;
  return std::make_shared<CoroutineInfo>(std::move(routine));
}

engine::RoutineHandle CoroutineController::DelayDoAction(float delay, bool realtime,
                                                         Action action) {
  if (!action) return {};
  return startRoutine(_DelayDoAction(delay, realtime, std::move(action)));
}

// The action is taken by value because the routine outlives the call that started it and must own
// what it runs.
engine::Routine CoroutineController::_DelayDoAction(float delay, bool realtime, Action action) {
  // A negative delay becomes 0, but the yield below still happens.
  const double seconds = std::max(0.0f, delay);
  co_yield realtime ? engine::waitRealSeconds(seconds) : engine::waitSeconds(seconds);
  if (action) action();
}

void CoroutineController::DelayFrameDoAction(int frame, bool EndOfFrame, Action action) {
  if (!action) return;
  startRoutine(_DelayFrameDoAction(frame, EndOfFrame, std::move(action)));
}

engine::Routine CoroutineController::_DelayFrameDoAction(int frame, bool EndOfFrame,
                                                         Action action) {
  // With frame = 2 this yields twice and then falls through to the action; with 0 it never yields.
  for (; frame > 0; --frame) {
    co_yield EndOfFrame ? engine::endOfFrame() : engine::nextFrame();
  }
  if (action) action();
}

}  // namespace Game
