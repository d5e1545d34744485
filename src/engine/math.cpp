/*
 * Builds quaternion rotations from an axis or Euler angles, reads angles back, and composes and
 * applies rotations. In a product the right-hand factor acts first, which fixes the order of the
 * factors in euler().
 */
#include "engine/math.h"

#include <algorithm>

namespace engine {

namespace {

float normalizeDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder such as -1e-9 plus 360 rounds to exactly 360, which must become 0 to
  // stay below the upper bound.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  float len = length(axis);
  if (len == 0) return identity();
  float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length lets callers pass an axis that is not of unit length.
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  Quat qx = angleAxis(d.x, {1, 0, 0});
  Quat qy = angleAxis(d.y, {0, 1, 0});
  Quat qz = angleAxis(d.z, {0, 0, 1});
  return qy * qx * qz;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): rotation matrix of q = Ry * Rx * Rz.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
  // Rounding can push the sine just past 1, where asin gives NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    // m02 is sin y cos x and m22 is cos y cos x; cos x is positive here, so it cancels out. The
    // same holds for z below.
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put the whole turn into y.
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ay = std::atan2(-m01 * (sx > 0 ? 1.0f : -1.0f), m00);
    az = 0;
  }
  return {normalizeDegrees(ax * kRadToDeg), normalizeDegrees(ay * kRadToDeg),
          normalizeDegrees(az * kRadToDeg)};
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n == 0) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Holds for unit quaternions only; another length would distort the vector.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

}  // namespace engine
