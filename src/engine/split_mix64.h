#pragma once
// SplitMix64 (Steele, Lea and Flood, 2014): 64 bits of state, a fixed sequence of 64-bit
// words from its seed on every compiler and library. The engine's random draws and the
// content generators are built on it.

#include <cstdint>

namespace engine {

class SplitMix64 {
 public:
  explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

  constexpr std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace engine
