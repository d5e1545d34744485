#pragma once
// A small seeded random source for scattering decorations, on the engine's SplitMix64 bits:
// its sequence is fixed by its seed on every platform (unlike the standard distributions), so
// the pictures are the same on every machine.

#include "engine/split_mix64.h"

#include <cstdint>

namespace artgen {

class Random {
 public:
  explicit Random(std::uint64_t seed) : bits_(seed) {}

  std::uint64_t next() { return bits_.next(); }

  // Uniform in [lo, hi).
  float uniform(float lo, float hi) {
    const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
  }

 private:
  engine::SplitMix64 bits_;
};

}  // namespace artgen
