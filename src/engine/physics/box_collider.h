#pragma once
// A box that ray tests can hit. Its centre and size are in the object's local space, so the
// box follows the object's world position, rotation and scale (a parent's included).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/ray.h"

#include <optional>

namespace engine {

class BoxCollider : public Component {
  ENGINE_COMPONENT(BoxCollider)

 public:
  Vec3 center;
  // Edge lengths; the sign plays no part, and a zero edge makes a flat box that a ray
  // crossing it still hits.
  Vec3 size{1, 1, 1};

  // How far along `ray` (whose direction has unit length) the ray enters the box; 0 when it
  // starts inside; nothing when it misses. An object scaled to zero along an axis counts as
  // very thin there, the way a flat picture still has a face to tap.
  std::optional<float> intersect(const Ray& ray) const;
};

}  // namespace engine
