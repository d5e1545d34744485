#pragma once
// The window-space vertices of a drawn quad: its four corners (bottom-left, bottom-right,
// top-right, top-left of the picture as authored, wherever they lie on screen, so mirrored
// and turned quads need nothing special) with their texture coordinates and tint.

#include "backends/sdl/letterbox.h"
#include "engine/assets.h"
#include "engine/math.h"

#include <SDL.h>

#include <array>

namespace engine::sdl {

// A rectangle of texture coordinates; v grows downwards, as the texture's rows do.
struct UvRect {
  float left = 0, top = 0, right = 1, bottom = 1;
};

// The part of its texture a sprite covers (the whole texture unless it is an atlas region),
// clamped to the texture.
UvRect spriteUv(const Sprite& sprite);

SDL_Color toSdlColor(Color color);

// The quad filled from its left edge up to `fill` (0 to 1) of its width: the right corners
// and the right texture coordinate move in by the same amount, so the picture is cut, not
// squeezed.
std::array<SDL_Vertex, 4> quadVertices(const Vec2 (&corners)[4], UvRect uv, Color color, float fill,
                                       const Letterbox& box);

}  // namespace engine::sdl
