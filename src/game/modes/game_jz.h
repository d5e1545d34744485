#pragma once
// Sum-compare: a target number and two panels showing a sum each; tap the panel whose sum is
// the target. The question is set once, before the component's first frame.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

class Game_JZ : public engine::Component {
  ENGINE_COMPONENT(Game_JZ)

 public:
  engine::Ref<engine::GameObject> pan1;
  engine::Ref<engine::GameObject> pan2;
  engine::Ref<engine::Text> pan1Text;
  engine::Ref<engine::Text> pan2Text;
  engine::Ref<engine::Text> rightCount;  // the target number

  // Sets a new question: two sums of numbers from 0 to 98, one of them tagged "Right".
  void LoadLevel();

 protected:
  void onStart() override { LoadLevel(); }
};
