#pragma once
// Places picture-difference levels under GameManager's picPos: a random level for the timed
// run, the next easy level of a folder, or (through the level buttons) a level by number.

#include "engine/component.h"
#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

  // Choose the level the next LoadLevel() or LoadEasyLevel(name) places, now, and get it
  // ready over the frames until then: its template read in the background
  // (Resources::loadAhead), then its copy built (Scene::prepare), so the frame that shows the
  // picture only places it. The choice is the one that call would have made; a placing that
  // comes before the copy is built reads and copies what is left at once. A level already on
  // its way (foreseen) is kept.
  void PrepareLevel();
  void PrepareEasyLevel(const std::string& name);
  // The same for the level a later PrepareLevel would choose if its draw came from `draws` (a
  // copy of the random source), or PrepareEasyLevel(name) if nothing moves the easy sequence
  // first; nothing is drawn or moved. A guess that proves wrong is dropped by the choice.
  void ForeseeLevel(engine::Random draws);
  void ForeseeEasyLevel(const std::string& name);
  // Whether a level of the folder is chosen for the next placing, and its copy built.
  bool upcomingIn(const std::string& folder) const;
  bool upcomingBuilt() const;

 protected:
  void onStart() override;

 private:
  struct Upcoming {
    std::string folder;
    // Nothing: the folder holds no level (said when it was chosen).
    std::optional<std::string> path;
    // Chosen for real, not only foreseen.
    bool chosen = false;
    std::uint64_t id = 0;
    // Set once the template is loaded and checked; `copy` stays empty when the level cannot
    // give a picture (said then).
    bool checked = false;
    std::shared_ptr<engine::PreparedInstance> copy;
  };
  // Whether GameManager has a place for levels (an upcoming level is dropped when not).
  bool hasHolder();
  // Chooses the level of `folder` with `choose` (for real, or a guess) and starts getting it
  // ready, unless it is the one on its way already.
  void choose(const std::string& folder, const std::function<int(int)>& choose, bool real);
  engine::Routine buildWhenLoaded(std::uint64_t id,
                                  std::shared_ptr<engine::ResourceRequest> loading);
  // Places the level of `folder` chosen with `choice` (or ahead), the copy made ahead if any.
  engine::GameObject* load(const std::string& folder, const std::function<int(int)>& choice);

  std::optional<Upcoming> upcoming_;
  std::uint64_t preparations_ = 0;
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
