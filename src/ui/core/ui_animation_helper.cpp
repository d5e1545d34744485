/*
 * Takes world points, works in screen pixels and gives world points back. CalculateTweenLines
 * projects the four corners through the camera, crosses each side with two screen borders and
 * converts the chosen crossing back. CalculateNearestIntersection chooses between the two borders,
 * and GetEdgePointType then names the edge from the resulting point alone. LineInfo keeps the
 * width and edge type, so CalculateBetterEdgePoint_world can lengthen a line later without the
 * camera.
 */
#include "ui/core/ui_animation_helper.h"

#include "engine/physics/camera.h"
#include "engine/platform.h"
#include "ui/core/ui_math.h"

#include <cmath>
#include <limits>

namespace Game::UI::Core {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 screenExtent() {
  auto s = engine::platform::screenSize();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float squaredDistance(Vec2 a, Vec2 b) {
  Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

Vec3 UIAnimationHelper::LineInfo::CalculateBetterEdgePoint_world() const {
  Vec3 d = point2_edge_world - point1_widget_world;
  float f = 0;
  if (edgeType == 3 || edgeType == 4) {
    f = d.x != 0 ? std::abs(d.y / d.x) : 0;
  } else if (edgeType == 1 || edgeType == 2) {
    f = d.y != 0 ? std::abs(d.x / d.y) : 0;
  }
  // A slanted line's square end leaves a wedge open at the border, and half the width times the
  // slope against that border's normal closes it. With d = (4, 3), width 2 and the right edge, f
  // is 0.75, the extension is 0.75 and the end moves by (0.6, 0.45). Edge type 0 leaves f at 0 and
  // the point unmoved.
  const float extension = f * (width * 0.5f);
  const float len = engine::length(d);
  Vec3 unit = len > 0.00001f ? d * (1 / len) : Vec3{};
  return point2_edge_world + unit * extension;
}

bool UIAnimationHelper::CalculateNearestIntersection(Vec2 src1, Vec2 src2, Vec2 line1a, Vec2 line1b,
                                                     Vec2 line2a, Vec2 line2b, Vec2& result,
                                                     Vec2 distPoint) {
  result = {0, 0};
  Vec2 p1, p2;
  const bool ok1 = UIMath::CalculateIntersection(src1, src2, line1a, line1b, p1);
  const bool ok2 = UIMath::CalculateIntersection(src1, src2, line2a, line2b, p2);
  if (!ok1 && !ok2) return false;
  constexpr float inf = std::numeric_limits<float>::infinity();
  // A missed line gets an infinite distance, so the one that was hit wins without a separate case.
  // Squared distances are enough for comparing.
  const float d1 = ok1 ? squaredDistance(distPoint, p1) : inf;
  const float d2 = ok2 ? squaredDistance(distPoint, p2) : inf;
  result = d1 < d2 ? p1 : p2;
  return true;
}

int UIAnimationHelper::GetEdgePointType(Vec2 p) {
  const Vec2 screen = screenExtent();
  // Crossings are computed in floats, so 1919.9998 must round to 1920 before the exact comparisons
  // below can match.
  const float xi = std::nearbyint(p.x), yi = std::nearbyint(p.y);
  if (xi == 0) return 3;
  if (xi == screen.x) return 4;
  if (yi == 0) return 2;
  if (yi == screen.y) return 1;
  return 0;
}

std::optional<std::array<UIAnimationHelper::LineInfo, 4>> UIAnimationHelper::CalculateTweenLines(
    const engine::Camera* camera, Vec3 BL, Vec3 TL, Vec3 TR, Vec3 BR, float lineWidth) {
  if (!camera) return std::nullopt;
  const Vec2 bls = camera->worldToScreenPoint(BL).xy();
  const Vec2 tls = camera->worldToScreenPoint(TL).xy();
  const Vec2 trs = camera->worldToScreenPoint(TR).xy();
  const Vec2 brs = camera->worldToScreenPoint(BR).xy();
  const Vec2 screen = screenExtent();
  const Vec2 s00{0, 0}, s0h{0, screen.y}, swh{screen.x, screen.y}, sw0{screen.x, 0};

  struct Line {
    Vec2 src1, src2, check1a, check1b, check2a, check2b, distPoint;
    Vec3 widgetCorner;
  };
  // Each row holds a side, the two borders to try, the corner it leaves from and its starting
  // corner. On a 1920 x 1080 screen, a left side from (100, 100) to (120, 300) meets the top at
  // (198, 1080) and the left at (0, -900); the top is nearer to (120, 300), so the edge type is 1.
  const Line lines[4] = {
      {tls, bls, s0h, swh, s0h, s00, tls, BL},  // left side, on to the top or the left
      {trs, tls, s0h, swh, swh, sw0, trs, TL},  // top side, on to the top or the right
      {brs, trs, swh, sw0, s00, sw0, brs, TR},  // right side, on to the right or the bottom
      {bls, brs, s00, sw0, s00, s0h, bls, BR},  // bottom side, on to the bottom or the left
  };
  std::array<LineInfo, 4> out;
  for (int i = 0; i < 4; ++i) {
    const Line& l = lines[i];
    Vec2 edge;
    LineInfo& info = out[i];
    // A miss leaves edge at (0, 0), which GetEdgePointType reports as left, so isValid has to be
    // read before the end point or edge type.
    info.isValid = CalculateNearestIntersection(l.src1, l.src2, l.check1a, l.check1b, l.check2a,
                                                l.check2b, edge, l.distPoint);
    info.point1_widget_world = l.widgetCorner;
    info.point2_edge_world = camera->screenToWorldPoint({edge.x, edge.y, 0});
    info.width = lineWidth;
    info.edgeType = GetEdgePointType(edge);
  }
  return out;
}

}  // namespace Game::UI::Core
