/*
 * Keeps a list of running moves and, on each advance, works out every position from the start, the
 * target and the elapsed game time, not from the last position. Rounding therefore does not add
 * up, and a position set by other code during a move is overwritten at the next advance.
 */
#include "engine/tween.h"

#include "engine/time.h"
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame deltas are floats summed in double; without some slack a move exactly as long as a
// whole number of frames would land one frame late.
constexpr double kEndTolerance = 1e-6;

Vec3 snapped(Vec3 v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

}  // namespace

float applyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at the middle, so the curve has no jump: 0.25 maps to 0.125 and 0.75
      // to 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

void TweenRunner::moveLocal(Transform& target, Vec3 to, float duration, Ease ease, bool snapping) {
  // Older moves go before the duration is looked at, so that an immediate move cancels them too;
  // otherwise the next advance would pull the transform back.
  std::erase_if(moves_, [&](const Move& m) { return m.target.get() == &target; });
  // Written as a negation so that a NaN duration also counts as immediate. Stored durations are
  // thus positive, and advance() can divide by them.
  if (!(duration > 0)) {
    target.setLocalPosition(to);
    return;
  }
  moves_.push_back({&target, target.localPosition(), to, time_.time(), duration, ease, snapping});
}

bool TweenRunner::isMoving(const Transform& target) const {
  return std::any_of(moves_.begin(), moves_.end(),
                     [&](const Move& m) { return m.target.get() == &target; });
}

void TweenRunner::advance() {
  const double now = time_.time();
  std::erase_if(moves_, [&](const Move& m) {
    Transform* t = m.target.get();
    if (!t) return true;
    const double elapsed = now - m.start;
    if (elapsed >= m.duration - kEndTolerance) {
      t->setLocalPosition(m.to);
      return true;
    }
    const float f = applyEase(m.ease, static_cast<float>(elapsed / m.duration));
    const Vec3 p = lerp(m.from, m.to, f);
    t->setLocalPosition(m.snapping ? snapped(p) : p);
    return false;
  });
}

}  // namespace engine
