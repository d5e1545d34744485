#pragma once
// How a 3D source is heard from the listener (the AudioListener on the main camera).
//
// Pan, by horizontal offset: the source's offset along the listener's right axis, divided by
// the listener's half width (half the view), gives a pan from -1 (left) to 1 (right), clamped.
// The near side keeps its full level and the far side falls linearly to silence at the edge:
// left gain = min(1, 1 - pan), right gain = min(1, 1 + pan). A centred source is heard as
// loud as a 2D one; a source at the left edge of the view or beyond only on the left.
//
// Distance roll-off: within minDistance of the listener a source is at full level; farther
// out its level falls as minDistance / distance (halving with every doubling of distance, as
// sound does in the open) until maxDistance, beyond which it stays at the level it has there.
// Distances are in world units (design pixels); the defaults keep everything on a
// 1080 x 1920 screen heard almost at full level.
//
// Spatial blend b mixes the two: each side's gain is (1 - b) + b x (roll-off x pan gain), so 0
// is plain 2D (both sides at full level) and 1 is fully placed. With no listener in the scene,
// every source is heard as 2D.

#include "engine/math.h"

#include <optional>

namespace engine {

struct StereoGains {
  float left = 1, right = 1;
  friend bool operator==(StereoGains, StereoGains) = default;
};

struct ListenerPose {
  Vec3 position;
  // Unit vector of the listener's right in world space.
  Vec3 right{1, 0, 0};
  // The horizontal offset at which a source is fully on one side.
  float halfWidth = 540;
};

struct SpatialPlacement {
  // 0 = 2D, 1 = 3D at `position`.
  float blend = 0;
  Vec3 position;
  float minDistance = 1000;
  float maxDistance = 10000;
};

StereoGains spatialGains(const std::optional<ListenerPose>& listener,
                         const SpatialPlacement& placement);

}  // namespace engine
