#pragma once
// Tweens: a transform's local position moved to a target over a duration of game time
// (scaled), with an ease. The engine advances them once a frame, after delayed calls and
// routines and before onLateUpdate() (frame_order.h).
//
// A move starts from where the transform is when it is asked for and does not advance in the
// frame it was asked for; it lands exactly on its target (assigned, not summed up) in the
// first frame at least `duration` after that. A new move of the same transform replaces the
// older one, which stops where it was. A move whose object is destroyed ends quietly; one on
// an inactive object goes on.

#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/object.h"

#include <vector>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// The eased fraction of the way at the fraction `t` (0 to 1) of the time.
float applyEase(Ease ease, float t);

class TweenRunner {
 public:
  explicit TweenRunner(const Time& time) : time_(time) {}

  // A duration that is not positive moves the transform at once. With `snapping`, the
  // position on the way is rounded to whole units.
  void moveLocal(Transform& target, Vec3 to, float duration, Ease ease = Ease::OutQuad,
                 bool snapping = false);
  bool isMoving(const Transform& target) const;

  // Engine side: brings every move to the current game time.
  void advance();

 private:
  struct Move {
    Ref<Transform> target;
    Vec3 from, to;
    double start;
    float duration;
    Ease ease;
    bool snapping;
  };

  const Time& time_;
  std::vector<Move> moves_;
};

}  // namespace engine
