#include "backends/sdl/piece_clips.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

enum class Side { Left, Bottom, Right, Top };

// Whether another piece lies against `pieces[index]` along its `side`.
bool sharedSide(std::span<const ScreenRect> pieces, std::size_t index, Side side) {
  const ScreenRect& p = pieces[index];
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    if (j == index) continue;
    const ScreenRect& q = pieces[j];
    const bool acrossX = q.left < p.right && p.left < q.right;
    const bool acrossY = q.bottom < p.top && p.bottom < q.top;
    switch (side) {
      case Side::Left:
        if (q.right == p.left && acrossY) return true;
        break;
      case Side::Right:
        if (q.left == p.right && acrossY) return true;
        break;
      case Side::Bottom:
        if (q.top == p.bottom && acrossX) return true;
        break;
      case Side::Top:
        if (q.bottom == p.top && acrossX) return true;
        break;
    }
  }
  return false;
}

// The first pixel edge at or after a window coordinate by the pixel-centre rule.
int centreEdge(float window) {
  return static_cast<int>(std::ceil(window - 0.5f));
}

}  // namespace

void pieceClips(std::span<const ScreenRect> pieces, const Letterbox& box,
                std::vector<SDL_Rect>& clips) {
  clips.clear();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const ScreenRect& p = pieces[i];
    // Design y grows upwards, window y downwards: a piece's top is its smaller window y.
    const Vec2 topLeft = box.toWindow({p.left, p.top});
    const Vec2 bottomRight = box.toWindow({p.right, p.bottom});
    const auto low = [&](float v, Side side) {
      return sharedSide(pieces, i, side) ? centreEdge(v) : static_cast<int>(std::floor(v)) - 1;
    };
    const auto high = [&](float v, Side side) {
      return sharedSide(pieces, i, side) ? centreEdge(v) : static_cast<int>(std::ceil(v)) + 1;
    };
    const int left = low(topLeft.x, Side::Left), top = low(topLeft.y, Side::Top);
    const int right = high(bottomRight.x, Side::Right);
    const int bottom = high(bottomRight.y, Side::Bottom);
    clips.push_back({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
  }
}

}  // namespace engine::sdl
