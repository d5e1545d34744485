#pragma once
// The second layer of every window: small tweens of a transform's local position or scale,
// and delayed actions. Tweens run as routines on the window, so they stop with its object;
// delayed actions run on the window or, to outlive a hidden window, on the window manager.

#include "engine/animation_curve.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "ui/core/base_window_component.h"

#include <functional>
#include <optional>

namespace Game::UI::Core {

class BaseUITween : public BaseWindowComponent {
 public:
  enum class TweenType { Position = 0, Scale = 1 };
  using Action = std::function<void()>;

  // Applies `from` at once and lands on `to` after `duration` seconds of game time, then
  // calls onComplete. A curve with two or more keys eases the way (and may overshoot); without
  // one the way is linear. An absent target completes before this returns.
  void MoveTo(engine::Transform* target, engine::Vec3 from, engine::Vec3 to, float duration,
              Action onComplete = {}, std::optional<engine::AnimationCurve> curve = std::nullopt);
  void ScaleTo(engine::Transform* target, engine::Vec3 from, engine::Vec3 to, float duration,
               Action onComplete = {}, std::optional<engine::AnimationCurve> curve = std::nullopt);

  // Runs `action` after `delay` seconds (a negative delay counts as 0), at the end of that
  // frame when asked, unless the window's object is gone by then. With dependentSelf the wait
  // runs on the window and stops with its object; otherwise on the window manager.
  void DelayDoAction(float delay, Action action);
  void DelayDoAction(float delay, bool dependentSelf, Action action);
  void DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, Action action);
  // Runs `action` in the next frame (on the window manager), unless the window is gone.
  void DelayDoActionNextFrame(Action action);

 protected:
  engine::Routine _TweenRun(TweenType type, engine::Ref<engine::Transform> target,
                            engine::Vec3 from, engine::Vec3 to, float duration, Action onComplete,
                            std::optional<engine::AnimationCurve> curve);
  static void _SetTweenResult(TweenType type, engine::Transform* target, engine::Vec3 value);
  static engine::Routine _DelayDoAction(float delay, bool waitForEndOfFrame, Action action,
                                        engine::Ref<engine::GameObject> window);
  static engine::Routine _DelayDoActionNextFrame(Action action,
                                                 engine::Ref<engine::GameObject> window);
};

}  // namespace Game::UI::Core
