#pragma once
// The background of a picture: a little landscape of tinted rectangles (sky, sun or moon,
// clouds, hills, sea, ground), the same in both pictures of a level.

#include "draws.h"
#include "engine/math.h"

#include <string>
#include <vector>

namespace levelgen {

// One rectangle of the landscape, relative to the picture's centre: `size` across, turned by
// `degrees`, then stretched by `squash` (a square turned by 45 degrees and squashed is a
// hill).
struct Shape {
  std::string name;
  engine::Vec2 centre;
  engine::Vec2 size;
  engine::Color color;
  float degrees = 0;
  engine::Vec2 squash{1, 1};
};

// The shapes in drawing order, all inside a picture of `pictureSize`.
std::vector<Shape> planScenery(engine::Vec2 pictureSize, Draws& draws);

}  // namespace levelgen
