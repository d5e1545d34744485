#include "game/flow/locked_level.h"

#include "core/music_mgr.h"
#include "engine/engine.h"
#include "engine/type_builder.h"

#include <cmath>
#include <numbers>

ENGINE_DESCRIBE(LockedLevel) {}

void LockedLevel::onPointerClick(engine::PointerEvent&) {
  // A tap during a shake starts it again from the place the button rests at.
  if (!shaking()) rest_ = transform().localPosition();
  shakeLeft_ = kShakeSeconds;
  MusicMgr::GetInstance()->PlaySound("错误", false, nullptr);
}

void LockedLevel::onUpdate() {
  if (!shaking()) return;
  // Real time: the list is a menu, and a shake must end even with game time stopped.
  shakeLeft_ -= engine().time().unscaledDeltaTime();
  if (shakeLeft_ <= 0) {
    transform().setLocalPosition(rest_);
    return;
  }
  const float progress = 1 - shakeLeft_ / kShakeSeconds;
  // Three swings, dying away.
  const float offset =
      kShakeDistance * (1 - progress) * std::sin(progress * 3 * 2 * std::numbers::pi_v<float>);
  transform().setLocalPosition({rest_.x + offset, rest_.y, rest_.z});
}

void LockedLevel::onDisable() {
  // Unlocked mid-shake: the button goes back to its place.
  if (!shaking()) return;
  shakeLeft_ = 0;
  transform().setLocalPosition(rest_);
}
