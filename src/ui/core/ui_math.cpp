/*
 * Crosses two lines by their slopes, with separate branches for vertical ones, whose slope would
 * divide by zero. Two equal points count as a vertical line.
 */
#include "ui/core/ui_math.h"

namespace Game::UI::Core {

bool UIMath::CalculateIntersection(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
                                   engine::Vec2& p) {
  p = {0, 0};
  const bool firstSloped = a.x != b.x;
  const bool secondSloped = c.x != d.x;
  const float k1 = firstSloped ? (b.y - a.y) / (b.x - a.x) : 0;
  const float k2 = secondSloped ? (d.y - c.y) / (d.x - c.x) : 0;
  // For (0,0)-(2,2) and (0,4)-(4,0) the slopes are 1 and -1, giving x = 4 / 2 = 2 and y = 2.
  if (firstSloped && secondSloped) {
    if (k1 == k2) return false;
    // The groupings fix the order of the float operations.
    const float x = (c.y + ((a.x * k1 - c.x * k2) - a.y)) / (k1 - k2);
    const float y = a.y + (k1 * x - a.x * k1);
    p = {x, y};
    return true;
  }
  if (!firstSloped && secondSloped) {
    p = {a.x, c.y - (c.x - a.x) * k2};
    return true;
  }
  if (firstSloped && !secondSloped) {
    p = {c.x, a.y - (a.x - c.x) * k1};
    return true;
  }
  return false;
}

}  // namespace Game::UI::Core
