#pragma once
// The card boards' shuffle. Its generator is seeded from the engine's real clock in whole
// milliseconds, so shuffles made within one tick reorder alike.

#include "engine/random.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace modes {

// Milliseconds of the engine's real clock since it started.
std::uint64_t shuffleSeed();

// For every position i in order, draws a partner j from 0 to n - 2 and swaps the two unless
// j is i. The last position is never drawn as a partner: it moves only when its own turn
// swaps it with an earlier one. A list of one entry stays as it is.
template <typename T>
std::vector<T>& shuffleCards(std::vector<T>& list) {
  engine::Random generator(shuffleSeed());
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = generator.range(0, n - 1);
    if (j != i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
  return list;
}

}  // namespace modes
