/*
 * Animates a transform by stepping a coroutine once per frame, and runs callbacks after a wait.
 * MoveTo and ScaleTo differ just in the TweenType they hand to _TweenRun, which works out a value
 * per frame and passes it to _SetTweenResult to be written. The shorter delay overloads fill in
 * defaults and end in the four-argument one, which picks the component that hosts the routine.
 * Running tweens are not recorded here, so starting a second one on the same property does not
 * stop the first.
 */
#include "ui/core/base_ui_tween.h"

#include "engine/engine.h"
#include "engine/time.h"
#include "ui/ui_manager.h"

#include <algorithm>

namespace Game::UI::Core {

void BaseUITween::MoveTo(engine::Transform* target, engine::Vec3 from, engine::Vec3 to,
                         float duration, Action onComplete,
                         std::optional<engine::AnimationCurve> curve) {
  startRoutine(_TweenRun(TweenType::Position, target, from, to, duration, std::move(onComplete),
                         std::move(curve)));
}

void BaseUITween::ScaleTo(engine::Transform* target, engine::Vec3 from, engine::Vec3 to,
                          float duration, Action onComplete,
                          std::optional<engine::AnimationCurve> curve) {
  startRoutine(_TweenRun(TweenType::Scale, target, from, to, duration, std::move(onComplete),
                         std::move(curve)));
}

engine::Routine BaseUITween::_TweenRun(TweenType type, engine::Ref<engine::Transform> target,
                                       engine::Vec3 from, engine::Vec3 to, float duration,
                                       Action onComplete,
                                       std::optional<engine::AnimationCurve> curve) {
  if (!target) {
    if (onComplete) onComplete();
    co_return;
  }
  // The floor keeps the division below finite for a zero or negative duration, which then
  // completes in the first later frame lasting at least 0.0001 s.
  duration = std::max(0.0001f, duration);
  float percent = 0;
  // Progress per second: a 0.5 s tween has speed 2, so a 0.1 s frame adds 0.2 and about five such
  // frames finish it.
  const float speed = 1 / duration;
  _SetTweenResult(type, target.get(), from);
  co_yield engine::nextFrame();
  const bool eased = curve && curve->keyCount() > 1;
  for (;;) {
    percent += engine().time().deltaTime() * speed;
    const engine::Vec3 value = eased ? engine::lerp(from, to, curve->evaluate(percent))
                                     : engine::lerp(from, to, std::clamp(percent, 0.0f, 1.0f));
    _SetTweenResult(type, target.get(), value);
    if (percent >= 1) break;
    co_yield engine::nextFrame();
  }
  // The last frame can carry percent past 1, and a curve need not end at exactly 1, so the end
  // value is written outright before onComplete runs.
  _SetTweenResult(type, target.get(), to);
  if (onComplete) onComplete();
}

void BaseUITween::_SetTweenResult(TweenType type, engine::Transform* target, engine::Vec3 value) {
  // Tested on each write because the target can die between frames; the tween loop still runs to
  // its end and calls onComplete.
  if (!target || !target->alive()) return;
  if (type == TweenType::Position) {
    target->setLocalPosition(value);
  } else if (type == TweenType::Scale) {
    target->setLocalScale(value);
  }
}

void BaseUITween::DelayDoAction(float delay, Action action) {
  DelayDoAction(delay, false, false, std::move(action));
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, Action action) {
  DelayDoAction(delay, dependentSelf, false, std::move(action));
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame,
                                Action action) {
  if (!action) return;
  engine::Component* host = dependentSelf ? static_cast<engine::Component*>(this)
                                          : static_cast<engine::Component*>(UIManager::Instance());
  // Whichever host runs the routine, it gets a reference to this window's object and tests it
  // after the wait, just before calling the action.
  host->startRoutine(_DelayDoAction(delay, waitForEndOfFrame, std::move(action), &gameObject()));
}

void BaseUITween::DelayDoActionNextFrame(Action action) {
  UIManager::Instance()->startRoutine(_DelayDoActionNextFrame(std::move(action), &gameObject()));
}

engine::Routine BaseUITween::_DelayDoAction(float delay, bool waitForEndOfFrame, Action action,
                                            engine::Ref<engine::GameObject> window) {
  co_yield engine::waitSeconds(std::max(0.0f, delay));
  if (waitForEndOfFrame) co_yield engine::endOfFrame();
  if (action && window) action();
}

engine::Routine BaseUITween::_DelayDoActionNextFrame(Action action,
                                                     engine::Ref<engine::GameObject> window) {
  co_yield engine::nextFrame();
  if (action && window) action();
}

}  // namespace Game::UI::Core
