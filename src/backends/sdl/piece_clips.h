#pragma once
// The window clip rectangles that draw a quad in the pieces where it shows (ShownParts).
// Pieces of one quad never share a pixel, so a translucent quad is blended once everywhere:
// an edge two pieces share goes where pixel centres put it, for both alike. Every other edge
// (against an occluder, or the quad's own) is taken one pixel further out: a scaled copy that
// is clipped rounds its edges anew, and what reaches under an occluder is drawn over.

#include "backends/sdl/letterbox.h"
#include "engine/shown_parts.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::sdl {

// Replaces `clips` with one rectangle per piece, in the pieces' order.
void pieceClips(std::span<const ScreenRect> pieces, const Letterbox& box,
                std::vector<SDL_Rect>& clips);

}  // namespace engine::sdl
