#pragma once
// Vector shapes as signed distance functions, and the routine that paints them.
//
// A shape is any callable giving, for a point, its distance in pixels to the shape's edge:
// negative inside, positive outside. Distances give exact anti-aliasing at any size, soft
// shadows (a wide edge) and outlines (the same shape grown by the outline's width) for free.

#include "image.h"

#include <algorithm>
#include <cmath>

namespace artgen {

struct Vec2 {
  float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
  return {a.x * s, a.y * s};
}
inline float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
  return std::sqrt(dot(a, a));
}

// An axis-aligned rectangle, in pixels, from its top-left to its bottom-right corner.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  Box inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  Box moved(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

inline float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// --- Shapes: each gives the signed distance from p to its edge. ---

inline float circle(Vec2 p, Vec2 centre, float radius) {
  return length(p - centre) - radius;
}

inline float ellipse(Vec2 p, Vec2 centre, float rx, float ry) {
  // Scaled circle: exact on the axes and close enough elsewhere for the soft, round
  // highlights it draws.
  const Vec2 q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
  return (length(q) - 1.f) * std::min(rx, ry);
}

inline float roundedBox(Vec2 p, Box box, float radius) {
  const Vec2 c = box.centre();
  const float hx = box.width() / 2 - radius, hy = box.height() / 2 - radius;
  const float qx = std::abs(p.x - c.x) - hx, qy = std::abs(p.y - c.y) - hy;
  const Vec2 outside{std::max(qx, 0.f), std::max(qy, 0.f)};
  return length(outside) + std::min(std::max(qx, qy), 0.f) - radius;
}

// A line from a to b with round ends, `halfWidth` pixels either side of it.
inline float capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.f, 1.f);
  return length(pa - ba * h) - halfWidth;
}

// A stroke with round ends along the top of the circle round `centre`, reaching `halfAngle`
// radians either side of straight up: a frown (or, turned over by the caller, a smile).
inline float arc(Vec2 p, Vec2 centre, float radius, float halfAngle, float halfWidth) {
  const Vec2 q{std::abs(p.x - centre.x), centre.y - p.y};  // y up, folded onto the right
  const Vec2 end{std::sin(halfAngle), std::cos(halfAngle)};
  const bool pastEnd = end.y * q.x > end.x * q.y;
  return (pastEnd ? length(q - end * radius) : std::abs(length(q) - radius)) - halfWidth;
}

// The band of the given half-thickness along the edge of a shape at distance d.
inline float ring(float d, float halfThickness) {
  return std::abs(d) - halfThickness;
}

// A five-pointed star, one point straight up; `outer` and `inner` are the radii of its
// points and of the notches between them.
float star(Vec2 p, Vec2 centre, float outer, float inner);

// The union of two shapes with the seam rounded over `k` pixels, as clouds and blobs need.
inline float smoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
  return b + (a - b) * h - k * h * (1 - h);
}

// --- Painting ---

// How much of a pixel the shape covers, from the pixel centre's distance to its edge: a
// one-pixel ramp for crisp anti-aliased edges, or a ramp `blur` pixels either side of the
// edge for shadows and glows.
inline float coverage(float distance, float blur) {
  if (blur <= 0) return std::clamp(0.5f - distance, 0.f, 1.f);
  return 1.f - smoothstep(-blur, blur, distance);
}

// Paints the shape with `paint` (a callable from a point to a Color) within `bounds`: only
// pixels there are visited, which keeps big pictures with many small shapes fast.
template <typename Shape, typename Paint>
void fillShape(Image& image, Box bounds, Shape&& shape, Paint&& paint, float blur = 0) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0)));
  const int x1 = std::min(image.width(), static_cast<int>(std::ceil(bounds.x1)));
  const int y1 = std::min(image.height(), static_cast<int>(std::ceil(bounds.y1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float c = coverage(shape(p), blur);
      if (c > 0.f) image.blend(x, y, paint(p), c);
    }
  }
}

// Paints the shape over the whole picture.
template <typename Shape, typename Paint>
void fillShape(Image& image, Shape&& shape, Paint&& paint, float blur = 0) {
  fillShape(image, Box{0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())},
            shape, paint, blur);
}

// --- Paints: callables from a point to a Color. ---

inline auto solid(Color c) {
  return [c](Vec2) { return c; };
}

// From `top` at y = y0 to `bottom` at y = y1, constant beyond.
inline auto verticalGradient(Color top, Color bottom, float y0, float y1) {
  return [=](Vec2 p) { return mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

}  // namespace artgen
