#pragma once
// The engine's one seedable source of uniform draws.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9e3779b97f4a7c15ULL) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // A seed from the system's entropy: a different one every launch.
  static std::uint64_t entropySeed();

  // An integer from `lower` (inclusive) to `upper` (exclusive); `lower` when the range is
  // empty.
  int range(int lower, int upper);
  // A float from `lower` to `upper`, both inclusive.
  float range(float lower, float upper);
  // A float from 0 to 1, both inclusive.
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
