#pragma once
// Places picture-difference levels under GameManager's picPos: a random level for the timed
// run, the next easy level of a folder, or (through the level buttons) a level by number.

#include "engine/component.h"
#include "engine/game_object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PreparedInstance;
class Template;
}  // namespace engine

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

  // Choose the level the next LoadLevel() or LoadEasyLevel(name) places, now, and build its
  // copy over the frames until then (the scene's preparations), so the frame that shows the
  // picture only places it. The choice is the one that call would have made.
  void PrepareLevel();
  void PrepareEasyLevel(const std::string& name);
  // Whether a level of the folder is chosen for the next placing, and its copy built.
  bool upcomingIn(const std::string& folder) const;
  bool upcomingBuilt() const;

 protected:
  void onStart() override;

 private:
  struct Upcoming {
    std::string folder;
    // nullptr: the chosen level could not give a picture (said when it was chosen).
    std::shared_ptr<const engine::Template> level;
    std::shared_ptr<engine::PreparedInstance> copy;
  };
  // The chosen level of `folder` placed, or nullptr, when one was chosen ahead for it.
  std::optional<engine::GameObject*> placeUpcoming(const std::string& folder);

  std::optional<Upcoming> upcoming_;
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
