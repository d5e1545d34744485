/*
 * Finds the nearest enabled box collider along a ray by testing the scene's colliders one by one.
 */
#include "engine/physics/raycast.h"

#include "engine/engine.h"
#include "engine/scene.h"

#include <cmath>

namespace engine::physics {

bool raycast(const Ray& ray, RaycastHit& hit) {
  float len = length(ray.direction);
  if (!(len > 0) || !std::isfinite(len)) return false;
  // intersect() measures in lengths of the direction, so a unit direction makes best a world
  // distance.
  const Ray unit{ray.origin, ray.direction * (1 / len)};

  BoxCollider* nearest = nullptr;
  float best = 0;
  for (BoxCollider* c : Engine::current().scene().findComponents<BoxCollider>()) {
    if (!c->enabled()) continue;
    auto distance = c->intersect(unit);
    // With <=, the later of two equally near boxes wins.
    if (distance && (!nearest || *distance <= best)) {
      nearest = c;
      best = *distance;
    }
  }
  if (!nearest) return false;
  hit = {nearest, unit.point(best), best};
  return true;
}

}  // namespace engine::physics
