#pragma once
// A keyframed curve: keys with a time, a value and the slopes on either side, evaluated by
// cubic Hermite interpolation between neighbouring keys. Before the first key and after the
// last the curve holds the end key's value. Window tweens use one as their easing: the
// fraction of the time in, the fraction of the way out (values above 1 overshoot).

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slope arriving at the key and slope leaving it (value per unit of time).
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys, in any order; they are kept sorted by time (keys at equal times keep the
  // order given).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (0, 0) to (1, 1), flat at both ends.
  static AnimationCurve easeInOut();
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  int keyCount() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  void addKey(Keyframe key);

  // 0 without keys; the one key's value with one.
  float evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
