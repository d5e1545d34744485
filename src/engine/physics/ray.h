#pragma once
// A half-line in world space.

#include "engine/math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
