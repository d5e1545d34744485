#pragma once
// What a picture-difference level shows, before it is written as a template: the landscape,
// the pictured objects both pictures share, and the difference pairs, each showing one thing
// in the upper picture and another in the lower one at the same place.

#include "engine/math.h"
#include "scenery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// How one object looks in one picture. No sprite: nothing is there, the background shows.
struct Look {
  std::string sprite;
  float size = 0;  // the edge of the square the picture is drawn in
  engine::Color tint{1, 1, 1, 1};
};

// An object of both pictures: the same look in both, unless it is a difference.
struct Piece {
  engine::Vec2 centre;
  Look upper, lower;
  bool difference = false;
};

// The ways a difference shows, each plain to see at a glance.
enum class DifferenceKind {
  OtherPicture,  // another picture in its place
  Missing,       // in one picture only
  Darkened,      // the same picture, in shadow
  Faded,         // the same picture, nearly see-through
  Smaller,       // the same picture at a little over half the size
};

struct LevelRecipe {
  int columns = 7, rows = 5;  // the places objects can take
  int shared = 15;            // objects alike in both pictures
  int differences = 10;
  float smallest = 96, largest = 118;  // object sizes
  std::vector<DifferenceKind> kinds;   // drawn from with equal chance
};

struct LevelPlan {
  std::vector<Shape> scenery;
  // In drawing order; the differences are among them, in the order of the level's lists.
  std::vector<Piece> pieces;
};

// Lays a level out in a picture of `pictureSize`: one object per place, no two overlapping,
// each picture from `pictures` used once at most, the differences taken from the picture's
// quarters in turn.
// The quarter of the picture a centre lies in (relative to the picture's centre, y up): 0 top
// left, 1 top right, 2 bottom left, 3 bottom right; nothing on either middle line.
std::optional<int> quarterOf(engine::Vec2 centre);

LevelPlan planLevel(const LevelRecipe& recipe, const std::vector<std::string>& pictures,
                    engine::Vec2 pictureSize, std::uint64_t seed);

}  // namespace levelgen
