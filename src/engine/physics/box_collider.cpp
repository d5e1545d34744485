#include "engine/physics/box_collider.h"

#include "engine/transform.h"
#include "engine/type_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

ENGINE_DESCRIBE(BoxCollider) {
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

namespace {

// Ray tests work in double: a nearly flat object stretches its local coordinates a lot.
using Point = std::array<double, 3>;

constexpr double kThinnestScale = 1e-6;

double safeScale(float s) {
  if (std::abs(s) >= kThinnestScale) return s;
  return s < 0 ? -kThinnestScale : kThinnestScale;
}

// `p` rotated by the inverse of the unit quaternion `q`.
Point unrotate(Quat q, Point p) {
  const double x = -q.x, y = -q.y, z = -q.z, w = q.w;
  // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  const Point c{y * p[2] - z * p[1], z * p[0] - x * p[2], x * p[1] - y * p[0]};
  const Point cc{y * c[2] - z * c[1], z * c[0] - x * c[2], x * c[1] - y * c[0]};
  return {p[0] + 2 * (w * c[0] + cc[0]), p[1] + 2 * (w * c[1] + cc[1]),
          p[2] + 2 * (w * c[2] + cc[2])};
}

Point toLocal(const Transform& t, Point world) {
  Point p = t.parent() ? toLocal(*t.parent(), world) : world;
  const Vec3 pos = t.localPosition();
  p = unrotate(t.localRotation(), {p[0] - pos.x, p[1] - pos.y, p[2] - pos.z});
  const Vec3 s = t.localScale();
  return {p[0] / safeScale(s.x), p[1] / safeScale(s.y), p[2] / safeScale(s.z)};
}

}  // namespace

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
  const Vec3 o = ray.origin, d = ray.direction;
  // The object's world map is affine, so a point `t` along the ray in world space is the same
  // `t` along the mapped ray in local space.
  const Point from = toLocal(transform(), {o.x, o.y, o.z});
  const Point to = toLocal(transform(), {o.x + d.x, o.y + d.y, o.z + d.z});
  const Point mid{center.x, center.y, center.z};
  const Point half{std::abs(size.x) / 2.0, std::abs(size.y) / 2.0, std::abs(size.z) / 2.0};

  double enter = -std::numeric_limits<double>::infinity();
  double leave = std::numeric_limits<double>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const double lo = mid[axis] - half[axis], hi = mid[axis] + half[axis];
    const double start = from[axis], step = to[axis] - from[axis];
    if (step == 0) {
      if (start < lo || start > hi) return std::nullopt;
      continue;
    }
    double t1 = (lo - start) / step, t2 = (hi - start) / step;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  if (leave < 0) return std::nullopt;
  return static_cast<float>(std::max(enter, 0.0));
}

}  // namespace engine
