/*
 * Turns the generator's 64-bit words into integers, floats and yes/no draws, all through below(),
 * so the order of calls is part of what a seed replays.
 */
#include "engine/random.h"

#include <random>

namespace engine {

namespace {

constexpr std::uint32_t kFloatSteps = 1u << 24;

}  // namespace

std::uint64_t Random::entropySeed() {
  std::random_device device;
  const std::uint64_t high = device();
  return (high << 32) ^ device();
}

// For n = 3 the threshold is 2^32 mod 3 = 1, so a word is redrawn only when the low half of its
// product is 0.
std::uint32_t Random::below(std::uint64_t n) {
  // n fits 32 bits plus one (the float grid's 2^24 + 1, an int span up to 2^32 - 1).
  const std::uint64_t threshold = ((std::uint64_t{1} << 32) - n) % n;
  for (;;) {
    const std::uint64_t product = (bits_.next() >> 32) * n;
    if ((product & 0xffffffffu) >= threshold) return static_cast<std::uint32_t>(product >> 32);
  }
}

int Random::range(int lower, int upper) {
  if (upper <= lower) return lower;
  // Widened before subtracting, since INT_MIN to INT_MAX spans 2^32 - 1, which overflows int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(upper) - lower);
  return static_cast<int>(static_cast<std::int64_t>(lower) + below(span));
}

float Random::range(float lower, float upper) {
  if (upper <= lower) return lower;
  const auto step =
      static_cast<float>(below(std::uint64_t{kFloatSteps} + 1)) / static_cast<float>(kFloatSteps);
  const float width = upper - lower;
  const float offset = width * step;
  return lower + offset;
}

bool Random::chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return below(kFloatSteps) < p * kFloatSteps;
}

}  // namespace engine
