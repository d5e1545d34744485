/*
 * Fits the design screen into a window with one scale for both axes, and converts points either
 * way with y turned over.
 */
#include "backends/sdl/letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox Letterbox::fit(float windowWidth, float windowHeight, float designWidth,
                         float designHeight) {
  Letterbox box;
  box.designWidth = designWidth;
  box.designHeight = designHeight;
  // The scale stays 0 here, which toDesign() tests before it divides.
  if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) return box;
  // The tighter axis decides: 1080x1920 in a 1920x1080 window gives min(1.78, 0.5625), so 607.5
  // pixels wide with left at 656.25.
  box.scale = std::min(windowWidth / designWidth, windowHeight / designHeight);
  box.left = (windowWidth - box.width()) * 0.5f;
  box.top = (windowHeight - box.height()) * 0.5f;
  return box;
}

Vec2 Letterbox::toWindow(Vec2 design) const {
  return {left + design.x * scale, top + (designHeight - design.y) * scale};
}

Vec2 Letterbox::toDesign(Vec2 window) const {
  if (scale <= 0) return {};
  float x = (window.x - left) / scale;
  float y = designHeight - (window.y - top) / scale;
  return {std::clamp(x, 0.0f, designWidth), std::clamp(y, 0.0f, designHeight)};
}

}  // namespace engine::sdl
