#pragma once
// Places picture-difference levels under GameManager's picPos: a random level for the timed
// run, the next easy level of a folder, or (through the level buttons) a level by number.

#include "engine/component.h"
#include "engine/game_object.h"

#include <string>
#include <vector>

class Game_CT : public engine::Component {
  ENGINE_COMPONENT(Game_CT)

 public:
  static inline engine::Ref<Game_CT> instance;
  int index = 0;
  // The position of the next easy level in its folder.
  static inline int easyindex = 0;

  // A random level of "GameObject/Level", placed; nullptr when there is none.
  engine::GameObject* LoadLevel();
  // The next easy level of "GameObject/" + name, placed; nullptr when the folder is empty.
  engine::GameObject* LoadEasyLevel(const std::string& name);
  void ClearLoadLevel();

 protected:
  void onStart() override;
};

// On the root of every level template: keeps one difference pair of the level visible.
class RandomDifferent : public engine::Component {
  ENGINE_COMPONENT(RandomDifferent)

 public:
  std::vector<engine::Ref<engine::GameObject>> updifferentList;
  std::vector<engine::Ref<engine::GameObject>> downdifferentList;

 protected:
  void onStart() override;
};

// A component without fields whose hooks do nothing.
class Manager_CT : public engine::Component {
  ENGINE_COMPONENT(Manager_CT)
};
