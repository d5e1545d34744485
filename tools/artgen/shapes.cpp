#include "shapes.h"

#include <numbers>

namespace artgen {

float star(Vec2 p, Vec2 centre, float outer, float inner) {
  // Fold the point into the sector of one point of the star (36 degrees either side of
  // straight up), then measure against that sector's two edges.
  constexpr float kSector = 2 * std::numbers::pi_v<float> / 5;
  const Vec2 q = p - centre;
  float angle = std::atan2(q.x, -q.y);  // 0 straight up, clockwise
  angle = std::fmod(angle + kSector / 2 + 10 * kSector, kSector) - kSector / 2;
  const float r = length(q);
  const Vec2 folded{std::abs(r * std::sin(angle)), r * std::cos(angle)};

  const Vec2 tip{0, outer};
  const Vec2 notch{inner * std::sin(kSector / 2), inner * std::cos(kSector / 2)};
  const Vec2 edge = notch - tip;
  const Vec2 toPoint = folded - tip;
  const float h = std::clamp(dot(toPoint, edge) / dot(edge, edge), 0.f, 1.f);
  const float distance = length(toPoint - edge * h);
  // Inside when the folded point lies on the centre's side of the tip-to-notch edge.
  const float side = edge.x * toPoint.y - edge.y * toPoint.x;
  return side < 0 ? -distance : distance;
}

}  // namespace artgen
