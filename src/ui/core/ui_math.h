#pragma once
// Plane geometry for the UI: where two infinite lines cross.

#include "engine/math.h"

namespace Game::UI::Core {

class UIMath {
 public:
  // The crossing of the line through the first two points with the line through the other
  // two. False, with `intersectPoint` (0, 0), for parallel lines (equal slopes, or both
  // vertical).
  static bool CalculateIntersection(engine::Vec2 lineFirstStart, engine::Vec2 lineFirstEnd,
                                    engine::Vec2 lineSecondStart, engine::Vec2 lineSecondEnd,
                                    engine::Vec2& intersectPoint);
};

}  // namespace Game::UI::Core
