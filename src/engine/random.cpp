#include "engine/random.h"

namespace engine {

std::uint64_t Random::entropySeed() {
  std::random_device device;
  const std::uint64_t high = device();
  return (high << 32) ^ device();
}

int Random::range(int lower, int upper) {
  if (upper <= lower) return lower;
  std::uniform_int_distribution<int> d(lower, upper - 1);
  return d(gen_);
}

float Random::range(float lower, float upper) {
  if (upper <= lower) return lower;
  // Draw on a fine integer grid so both ends can come out.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  return lower + (upper - lower) * (static_cast<float>(d(gen_)) / static_cast<float>(kSteps));
}

}  // namespace engine
