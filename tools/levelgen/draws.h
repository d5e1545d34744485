#pragma once
// Seeded draws for laying out levels. They rest on artgen's SplitMix64 source, whose sequence
// is fixed by its seed on every platform (the standard distributions are not), so the levels
// are the same on every machine.

#include "artgen/random.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : random_(seed) {}

  // An integer from `lowest` to `highest`, both included.
  int between(int lowest, int highest) {
    const auto span = static_cast<std::uint64_t>(highest - lowest + 1);
    return lowest + static_cast<int>(random_.next() % span);
  }
  // A float from `lowest` (included) to `highest`.
  float uniform(float lowest, float highest) { return random_.uniform(lowest, highest); }
  // True with probability `p`.
  bool chance(float p) { return random_.uniform(0, 1) < p; }

  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }

  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[static_cast<std::size_t>(between(0, static_cast<int>(i) - 1))]);
    }
  }

 private:
  artgen::Random random_;
};

}  // namespace levelgen
