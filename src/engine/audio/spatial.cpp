/*
 * Computes one gain per side without keeping state: the offset along the right axis sets the pan,
 * the full distance the roll-off.
 */
#include "engine/audio/spatial.h"

#include <algorithm>

namespace engine {

StereoGains spatialGains(const std::optional<ListenerPose>& listener,
                         const SpatialPlacement& placement) {
  const float blend = placement.blend;
  if (!listener || !(blend > 0)) return {};

  const Vec3 offset = placement.position - listener->position;
  const float pan =
      listener->halfWidth > 0
          ? std::clamp(dot(offset, listener->right) / listener->halfWidth, -1.0f, 1.0f)
          : 0.0f;

  const float distance = length(offset);
  const float nearest = placement.minDistance;
  const float farthest = std::max(placement.maxDistance, nearest);
  const float rollOff = distance <= nearest ? 1.0f : nearest / std::min(distance, farthest);

  const float left = rollOff * std::min(1.0f, 1 - pan);
  const float right = rollOff * std::min(1.0f, 1 + pan);
  // With pan 0.5, roll-off 0.8 and blend 0.5, left is 0.5 + 0.5 x 0.4 = 0.7 and right 0.5 + 0.5 x
  // 0.8 = 0.9.
  return {(1 - blend) + blend * left, (1 - blend) + blend * right};
}

}  // namespace engine
