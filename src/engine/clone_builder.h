#pragma once
// Builds the copy of a hierarchy outside the scene, a few pieces at a time or all at once:
// first every object with its components (depth first, in sibling order), then every
// component's field values, once all copies exist, so references inside the hierarchy point
// into the copy. Nothing of the copy is placed or alive; Scene::instantiate and
// PreparedInstance place what it built.

#include "engine/fwd.h"
#include "engine/game_object.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class CloneBuilder {
 public:
  CloneBuilder(Scene& scene, const GameObject& original);
  ~CloneBuilder();
  CloneBuilder(const CloneBuilder&) = delete;
  CloneBuilder& operator=(const CloneBuilder&) = delete;

  // Builds up to `budget` more pieces (an object, a component, or one component's field
  // values); how many it built. An object comes with its components in one go, so a call
  // goes over the budget only when it must build something (`atLeastOne`) and the next object
  // alone needs more than all of it. Anything left is built by a later call.
  std::size_t advance(std::size_t budget, bool atLeastOne = true);
  void finish() { advance(static_cast<std::size_t>(-1)); }
  bool done() const { return pending_.empty() && nextFields_ == copied_.size(); }
  // The pieces the whole copy takes; the same for every copy of one hierarchy.
  static std::size_t piecesOf(const GameObject& original);

  // The copy's root once done (it owns the rest); nullptr before that and after it was taken.
  std::unique_ptr<GameObject> takeRoot();
  // What was built so far (nullptr: nothing), given up: nothing more is built.
  std::unique_ptr<GameObject> abandon();

 private:
  // An object still to copy, and the copy it goes under (nullptr: the root).
  struct Pending {
    const GameObject* original;
    GameObject* parent;
  };
  // Copies one object and its components; the pieces it took.
  std::size_t copyObject(const Pending& next);

  Scene& scene_;
  std::unique_ptr<CloneMap> map_;
  std::unique_ptr<GameObject> root_;
  std::vector<Pending> pending_;
  // The components copied so far, in the order their field values are copied.
  std::vector<std::pair<const Component*, Component*>> copied_;
  std::size_t nextFields_ = 0;
};

}  // namespace engine
