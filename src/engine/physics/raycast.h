#pragma once
// Ray tests against the colliders of the running engine's scene.

#include "engine/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ray.h"

namespace engine::physics {

struct RaycastHit {
  Ref<BoxCollider> collider;
  // Where the ray enters the collider, and how far along the ray that is.
  Vec3 point;
  float distance = 0;
};

// The nearest enabled collider on an active object that `ray` hits, without distance limit:
// the one the ray enters first. Of colliders entered at exactly the same distance the one
// later in hierarchy order wins, being the one drawn on top. False, leaving `hit` alone, when
// nothing is hit (or the ray has no direction).
bool raycast(const Ray& ray, RaycastHit& hit);

}  // namespace engine::physics
