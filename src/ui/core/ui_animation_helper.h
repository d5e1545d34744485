#pragma once
// Tween-line geometry: given the corners of a rectangular widget, four lines, one along each
// side, each continued past a corner until it meets the screen border, with the point and the
// screen edge where it ends. Screen points are pixels from the bottom-left corner, y up.

#include "engine/fwd.h"
#include "engine/math.h"

#include <array>
#include <optional>

namespace Game::UI::Core {

class UIAnimationHelper {
 public:
  struct LineInfo {
    // An end point on the screen border was found.
    bool isValid = false;
    engine::Vec3 point1_widget_world;
    engine::Vec3 point2_edge_world;
    float width = 0;
    // 0 no edge, 1 top, 2 bottom, 3 left, 4 right (GetEdgePointType).
    int edgeType = 0;

    // The end point pushed out along the line so that a line of `width`, cut square to its
    // direction, still covers the screen edge with its far corner.
    engine::Vec3 CalculateBetterEdgePoint_world() const;
  };

  // Lines 0 to 3 run along the left, top, right and bottom sides, each continued clockwise;
  // absent without a camera.
  static std::optional<std::array<LineInfo, 4>> CalculateTweenLines(
      const engine::Camera* uiCurrentCamera, engine::Vec3 bottom_left_world,
      engine::Vec3 top_left_world, engine::Vec3 top_right_world, engine::Vec3 bottom_right_world,
      float lineWidth);

  // Where the source line meets each of the two check lines, keeping the meeting point nearer
  // to `check_dist_point` (a tie goes to the second); false when it meets neither.
  static bool CalculateNearestIntersection(engine::Vec2 src_point1, engine::Vec2 src_point2,
                                           engine::Vec2 check_line1_point1,
                                           engine::Vec2 check_line1_point2,
                                           engine::Vec2 check_line2_point1,
                                           engine::Vec2 check_line2_point2,
                                           engine::Vec2& intersectResult,
                                           engine::Vec2 check_dist_point);

  // The screen edge a point lies on, after rounding to whole pixels; x is tested first, so a
  // corner counts as left or right.
  static int GetEdgePointType(engine::Vec2 screenEdgePoint);
};

}  // namespace Game::UI::Core
