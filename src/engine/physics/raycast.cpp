#include "engine/physics/raycast.h"

#include "engine/engine.h"
#include "engine/scene.h"

#include <cmath>

namespace engine::physics {

bool raycast(const Ray& ray, RaycastHit& hit) {
  float len = length(ray.direction);
  if (!(len > 0) || !std::isfinite(len)) return false;
  const Ray unit{ray.origin, ray.direction * (1 / len)};

  const Scene& scene = Engine::current().scene();
  BoxCollider* nearest = nullptr;
  float best = 0;
  scene.forEachLiveCollider([&](BoxCollider& c) {
    auto distance = c.intersect(unit);
    if (!distance || (nearest && *distance > best)) return;
    // Of colliders at the same distance, the last in hierarchy order (drawn over the others).
    if (nearest && *distance == best && scene.comesBefore(c, *nearest)) return;
    nearest = &c;
    best = *distance;
  });
  if (!nearest) return false;
  hit = {nearest, unit.point(best), best};
  return true;
}

}  // namespace engine::physics
