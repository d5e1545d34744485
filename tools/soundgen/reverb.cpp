#include "reverb.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace soundgen {

namespace {

// A feedback comb filter whose feedback is low-passed, so high sounds die away sooner, as
// they do in a real room.
class DampedComb {
 public:
  explicit DampedComb(std::size_t length) : buffer_(length) {}
  float process(float x) {
    const float out = buffer_[at_];
    damped_ = out * 0.75f + damped_ * 0.25f;
    buffer_[at_] = x + damped_ * 0.82f;
    if (++at_ == buffer_.size()) at_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
  float damped_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length) {}
  float process(float x) {
    const float delayed = buffer_[at_];
    buffer_[at_] = x + delayed * 0.5f;
    if (++at_ == buffer_.size()) at_ = 0;
    return delayed - x;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

// One channel of a Schroeder-Moorer reverberator: parallel combs, then all-passes in series.
class Room {
 public:
  // `spread` lengthens every delay a little, so the two channels differ and sound wide.
  explicit Room(std::size_t spread) {
    for (std::size_t length : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) {
      combs_.emplace_back(length + spread);
    }
    for (std::size_t length : {556u, 441u, 341u}) allPasses_.emplace_back(length + spread);
  }
  float process(float x) {
    float sum = 0;
    for (DampedComb& comb : combs_) sum += comb.process(x);
    for (AllPass& allPass : allPasses_) sum = allPass.process(sum);
    return sum;
  }

 private:
  std::vector<DampedComb> combs_;
  std::vector<AllPass> allPasses_;
};

}  // namespace

void addLoopedReverb(Sound& sound, float wet) {
  Room left(0), right(23);
  const std::size_t n = sound.frames();
  // Both channels feed both rooms: the room is the same, heard from two places.
  auto input = [&](std::size_t i) { return (sound.left[i] + sound.right[i]) * 0.5f; };
  // The room's echoes die away (below -100 dB) within three seconds, so playing the loop's
  // last three seconds first leaves it as it would be when the loop comes round again.
  const std::size_t preroll = std::min(n, framesFor(3.0));
  for (std::size_t i = n - preroll; i < n; ++i) {
    left.process(input(i));
    right.process(input(i));
  }
  std::vector<float> wetLeft(n), wetRight(n);
  for (std::size_t i = 0; i < n; ++i) {
    wetLeft[i] = left.process(input(i));
    wetRight[i] = right.process(input(i));
  }
  for (std::size_t i = 0; i < n; ++i) {
    sound.left[i] += wet * wetLeft[i];
    sound.right[i] += wet * wetRight[i];
  }
}

}  // namespace soundgen
