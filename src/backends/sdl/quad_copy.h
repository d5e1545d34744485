#pragma once
// SDL's software renderer draws a plain copy of a rectangle much faster than the same
// rectangle as two triangles, so an upright quad (unturned; mirrored is fine) is drawn there
// as a copy; turned and partly filled quads keep their geometry.

#include "backends/sdl/quad_vertices.h"

#include <SDL.h>

#include <array>
#include <optional>

namespace engine::sdl {

struct UprightCopy {
  SDL_FRect target;  // window pixels
  SDL_Rect source;   // texture pixels
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// The copy that draws the same pixels as the quad's vertices (in quadVertices' corner order),
// or nothing when the quad is not an upright rectangle. `textureWidth` and `textureHeight`
// turn its texture coordinates into pixels (0 for a flat colour).
std::optional<UprightCopy> uprightCopy(const std::array<SDL_Vertex, 4>& quad, int textureWidth,
                                       int textureHeight);

}  // namespace engine::sdl
