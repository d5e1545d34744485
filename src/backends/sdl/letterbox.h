#pragma once
// Where the design screen sits in a window: scaled to fit whole, centred, with bars on the
// two sides that are left over. Design coordinates have y up from the bottom left; window
// coordinates have y down from the top left.

#include "engine/math.h"

namespace engine::sdl {

struct Letterbox {
  float designWidth = 0, designHeight = 0;
  // Window pixels per design pixel, and the window position of the design screen's top left.
  float scale = 0, left = 0, top = 0;

  static Letterbox fit(float windowWidth, float windowHeight, float designWidth,
                       float designHeight);

  Vec2 toWindow(Vec2 design) const;
  // The design point under a window point; points over the bars are moved to the nearest
  // edge of the design screen.
  Vec2 toDesign(Vec2 window) const;

  // The design screen's extent in the window.
  float width() const { return designWidth * scale; }
  float height() const { return designHeight * scale; }
};

}  // namespace engine::sdl
