/*
 * Adds up the pixels a frame covers, counting overdraw each time it happens. Starting a frame
 * clears the sum and the clip, each shape then adds its clipped bounds scaled by the share it
 * fills, and the sum is read as a multiple of the output's area: two full-window rectangles give
 * 2.
 */
#include "backends/sdl/fill_meter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

void FillMeter::beginFrame(int width, int height) {
  pixels_ = 0;
  output_ = {0, 0, float(std::max(width, 0)), float(std::max(height, 0))};
  clip_ = output_;
}

void FillMeter::setClip(const SDL_Rect* clip) {
  clip_ =
      clip ? SDL_FRect{float(clip->x), float(clip->y), float(clip->w), float(clip->h)} : output_;
}

// The shoelace sum gives the quad's area whichever way it winds. A diamond in 10 x 10 bounds has
// area 50, so share 0.5, and half of its clipped bounds counts.
void FillMeter::addQuad(const std::array<SDL_Vertex, 4>& quad) {
  float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
  double twiceArea = 0;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const SDL_FPoint a = quad[i].position, b = quad[(i + 1) % quad.size()].position;
    left = std::min(left, a.x);
    right = std::max(right, a.x);
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    twiceArea += double(a.x) * b.y - double(b.x) * a.y;
  }
  const double boundsArea = double(right - left) * double(bottom - top);
  // Flat quads fill nothing and would divide by zero below.
  if (boundsArea <= 0) return;
  addBounds(left, top, right, bottom, std::min(1.0, std::abs(twiceArea) / 2 / boundsArea));
}

void FillMeter::addRect(const SDL_FRect& rect) {
  addBounds(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 1);
}

void FillMeter::addBounds(float left, float top, float right, float bottom, double share) {
  const float w = std::min(right, clip_.x + clip_.w) - std::max(left, clip_.x);
  const float h = std::min(bottom, clip_.y + clip_.h) - std::max(top, clip_.y);
  if (w > 0 && h > 0) pixels_ += double(w) * double(h) * share;
}

double FillMeter::outputAreas() const {
  const double outputPixels = double(output_.w) * double(output_.h);
  return outputPixels > 0 ? pixels_ / outputPixels : 0;
}

}  // namespace engine::sdl
