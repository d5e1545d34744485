#pragma once
// Category hunt: three to five picture tiles, all of one category but one; tap the odd one.

#include "engine/component.h"
#include "engine/game_object.h"

class Game_ZBT : public engine::Component {
  ENGINE_COMPONENT(Game_ZBT)

 public:
  static inline engine::Ref<Game_ZBT> instance;
  // Child 0 carries the LocalizationText naming the board's category.
  engine::Ref<engine::GameObject> jsText;

  void LoadLevel();
  void ClearOldLevel();

 protected:
  void onStart() override;

 private:
  engine::Ref<engine::Transform> contentRoot;
};
