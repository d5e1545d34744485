/*
 * Tests by window positions whether a quad's four vertices form an unturned rectangle, and if so
 * works out the target, source and flip of a plain copy.
 */
#include "backends/sdl/quad_copy.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Window positions closer than this count as one line (a hundredth of a pixel).
constexpr float kSame = 0.01f;

bool same(float a, float b) {
  return std::fabs(a - b) < kSame;
}

}  // namespace

std::optional<UprightCopy> uprightCopy(const std::array<SDL_Vertex, 4>& quad, int textureWidth,
                                       int textureHeight) {
  const SDL_FPoint bl = quad[0].position, br = quad[1].position, tr = quad[2].position,
                   tl = quad[3].position;
  if (!same(bl.y, br.y) || !same(tl.y, tr.y) || !same(bl.x, tl.x) || !same(br.x, tr.x)) {
    return std::nullopt;
  }
  const float width = std::fabs(br.x - bl.x), height = std::fabs(bl.y - tl.y);
  if (width < kSame || height < kSame) return std::nullopt;
  UprightCopy copy;
  copy.target = {std::min(bl.x, br.x), std::min(bl.y, tl.y), width, height};
  int flip = SDL_FLIP_NONE;
  // The target's size is positive even for a mirrored quad, so the mirroring has to be carried by
  // the flip.
  if (br.x < bl.x) flip |= SDL_FLIP_HORIZONTAL;
  if (bl.y < tl.y) flip |= SDL_FLIP_VERTICAL;  // window rows grow downwards
  copy.flip = static_cast<SDL_RendererFlip>(flip);
  const float u0 = quad[3].tex_coord.x, v0 = quad[3].tex_coord.y;
  const float u1 = quad[1].tex_coord.x, v1 = quad[1].tex_coord.y;
  const auto px = [](float t, int size) { return static_cast<int>(std::lround(t * float(size))); };
  // Both edges are rounded and the size is their difference, so regions that share an edge still
  // meet: 0.25 to 0.5 of 10 texels runs from 3 to 5, 2 wide.
  copy.source = {px(u0, textureWidth), px(v0, textureHeight),
                 px(u1, textureWidth) - px(u0, textureWidth),
                 px(v1, textureHeight) - px(v0, textureHeight)};
  return copy;
}

}  // namespace engine::sdl
