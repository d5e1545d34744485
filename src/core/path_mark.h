#pragma once
// Game::PathMark: a list of path points placed with the scene, for whatever draws or follows
// the path. isLocal says whether the points are in the object's own space or in world space.

#include "engine/component.h"
#include "engine/math.h"

#include <vector>

namespace Game {

class PathMark : public engine::Component {
  ENGINE_COMPONENT(PathMark)

 public:
  engine::Color pathColor{0, 1, 1, 1};
  bool isLocal = true;
  std::vector<engine::Vec3> nodesList;

  // A copy of the points in list order; changing it leaves nodesList as it is.
  std::vector<engine::Vec3> GetPath() const { return nodesList; }
};

}  // namespace Game
