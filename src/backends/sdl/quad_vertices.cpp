/*
 * Builds SDL vertices from a sprite's region, a tint and four design corners: spriteUv() gives the
 * texture rectangle, and quadVertices() cuts it by the fill and moves the corners into the window.
 */
#include "backends/sdl/quad_vertices.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

UvRect spriteUv(const Sprite& sprite) {
  const auto& pixels = sprite.texture();
  // Without usable pixels the default rectangle (0 to 1) is returned, which also avoids dividing
  // by zero.
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
  const auto w = static_cast<float>(pixels->width);
  const auto h = static_cast<float>(pixels->height);
  const auto& r = sprite.region();
  auto x0 = std::clamp(static_cast<float>(r.x), 0.0f, w);
  auto y0 = std::clamp(static_cast<float>(r.y), 0.0f, h);
  // The lower bound is x0, so a region never comes out reversed: x 90 and width 20 in a 100 wide
  // texture give 0.9 to 1.
  auto x1 = std::clamp(static_cast<float>(r.x + r.width), x0, w);
  auto y1 = std::clamp(static_cast<float>(r.y + r.height), y0, h);
  return {x0 / w, y0 / h, x1 / w, y1 / h};
}

SDL_Color toSdlColor(Color color) {
  auto channel = [](float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::array<SDL_Vertex, 4> quadVertices(const Vec2 (&corners)[4], UvRect uv, Color color, float fill,
                                       const Letterbox& box) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  const Vec2 bottomLeft = corners[0], topLeft = corners[3];
  // The cut follows the quad's own bottom and top edges, so it also holds for a turned quad.
  const Vec2 bottomRight = bottomLeft + (corners[1] - bottomLeft) * fill;
  const Vec2 topRight = topLeft + (corners[2] - topLeft) * fill;
  const float right = uv.left + (uv.right - uv.left) * fill;

  const SDL_Color tint = toSdlColor(color);
  auto vertex = [&](Vec2 design, float u, float v) {
    Vec2 p = box.toWindow(design);
    return SDL_Vertex{{p.x, p.y}, tint, {u, v}};
  };
  return {vertex(bottomLeft, uv.left, uv.bottom), vertex(bottomRight, right, uv.bottom),
          vertex(topRight, right, uv.top), vertex(topLeft, uv.left, uv.top)};
}

}  // namespace engine::sdl
