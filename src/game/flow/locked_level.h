#pragma once
// On a level button of the level list: while the level is locked (the button itself disabled)
// a tap on it answers with a short sideways shake and the wrong-answer sound instead of
// nothing, so the player sees the level is out of reach; the level does not open.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer_events.h"

class LockedLevel : public engine::Component, public engine::PointerClickHandler {
  ENGINE_COMPONENT(LockedLevel)

 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeDistance = 18;  // design pixels, at the start of the shake

  // True while a shake plays.
  bool shaking() const { return shakeLeft_ > 0; }

  void onPointerClick(engine::PointerEvent& e) override;

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  float shakeLeft_ = 0;
  engine::Vec3 rest_{};
};
