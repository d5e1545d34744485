#pragma once
// The engine's one seedable source of uniform draws. The same seed gives the same integers
// and floats on every compiler, standard library and platform: the bits come from SplitMix64
// and are mapped to draws here, never through the standard distributions (whose results each
// library chooses for itself).
//
// The mapping, fixed so that a seed logged on one platform replays on another:
// - An integer draw over a span of n values takes the high 32 bits of one 64-bit word, x, and
//   gives (x * n) >> 32; when the low 32 bits of x * n fall below 2^32 mod n the word is
//   thrown away and the next one taken (Lemire's method: every value equally likely).
// - A float draw is an integer k from 0 to 2^24 (both included, by the rule above), scaled:
//   lower + (upper - lower) * (k / 2^24), every step exact in single precision.

#include "engine/split_mix64.h"

#include <cstdint>
#include <span>
#include <utility>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9e3779b97f4a7c15ULL) : bits_(seed) {}
  void seed(std::uint64_t s) { bits_ = SplitMix64(s); }
  // A seed from the system's entropy: a different one every launch.
  static std::uint64_t entropySeed();

  // An integer from `lower` (inclusive) to `upper` (exclusive); `lower` when the range is
  // empty.
  int range(int lower, int upper);
  // A float from `lower` to `upper`, both inclusive.
  float range(float lower, float upper);
  // A float from 0 to 1, both inclusive.
  float value() { return range(0.0f, 1.0f); }
  // True with probability `p` (never for 0 or less, always for 1 or more).
  bool chance(double p);

  // Fisher-Yates from the last item down, each swap partner drawn with range().
  template <typename T>
  void shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(range(0, static_cast<int>(i)));
      if (j != i - 1) std::swap(items[i - 1], items[j]);
    }
  }

 private:
  // A value from 0 to n - 1 (n > 0).
  std::uint32_t below(std::uint64_t n);

  SplitMix64 bits_;
};

}  // namespace engine
