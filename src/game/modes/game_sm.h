#pragma once
// Count mode: three pictures scattered m, m and m + 1 times; tap the button of the picture
// shown once more.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

class Game_SM : public engine::Component {
  ENGINE_COMPONENT(Game_SM)

 public:
  static inline engine::Ref<Game_SM> instance;
  // Its object is shown while a count picture is in play; child 1 shows m.
  engine::Ref<engine::Text> jsText;

  void LoadLevel();
  void ClearOldLevel();

 protected:
  void onStart() override;

 private:
  engine::Ref<engine::Transform> contentRoot;
  engine::Ref<engine::Transform> contentbtnRoot;
};
