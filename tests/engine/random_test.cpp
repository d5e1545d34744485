// The random source's draws are pinned: the same seed must give these integers and floats on
// every compiler and standard library, or a seed from one platform's log would not replay on
// another.

#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

TEST(SplitMix64, GivesTheReferenceSequence) {
  // The first words of the reference implementation seeded with 1234567.
  engine::SplitMix64 bits(1234567);
  EXPECT_EQ(bits.next(), 6457827717110365317ull);
  EXPECT_EQ(bits.next(), 3203168211198807973ull);
  EXPECT_EQ(bits.next(), 9817491932198370423ull);
}

struct PinnedDraws {
  std::uint64_t seed;
  std::array<int, 12> smallInts;          // range(0, 8)
  std::array<int, 4> wideInts;            // range(INT_MIN, INT_MAX)
  std::array<std::uint32_t, 4> unitBits;  // range(0.0f, 1.0f), as IEEE bits
  std::array<int, 8> shuffled;            // 0..7 shuffled
};

const PinnedDraws kPinned[] = {
    {1,
     {4, 5, 7, 3, 3, 6, 7, 4, 2, 6, 3, 4},
     {-193540215, 129188309, -275026515, -1430073834},
     {0x3f2534a7, 0x3f50bad1, 0x3f2e8438, 0x3f626319},
     {3, 1, 5, 4, 6, 7, 2, 0}},
    {42,
     {5, 1, 2, 2, 0, 6, 1, 6, 2, 4, 1, 3},
     {57535880, 85956466, 709354267, -1273736508},
     {0x3dd41eb8, 0x3efdb200, 0x3dbf5700, 0x3f305eca},
     {6, 5, 2, 7, 3, 1, 0, 4}},
    {0xdeadbeefcafef00dull,
     {4, 5, 0, 7, 3, 0, 6, 7, 2, 5, 4, 7},
     {1997271640, 36361513, 1594296926, -2127633622},
     {0x3f096ab9, 0x3ee132cc, 0x3e941904, 0x3ec16f2c},
     {2, 0, 5, 3, 4, 1, 7, 6}},
};

TEST(RandomDraw, FirstDrawsOfPinnedSeedsAreTheSameOnEveryLibrary) {
  for (const PinnedDraws& pinned : kPinned) {
    SCOPED_TRACE(pinned.seed);
    engine::Random random(pinned.seed);
    for (int expected : pinned.smallInts) EXPECT_EQ(random.range(0, 8), expected);
    for (int expected : pinned.wideInts) {
      EXPECT_EQ(random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                expected);
    }
    for (std::uint32_t expected : pinned.unitBits) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(random.range(0.0f, 1.0f)), expected);
    }
    // Three scaled floats, then the shuffle: the order of the calls is part of what is pinned.
    for (int i = 0; i < 3; ++i) random.range(-2.5f, 7.0f);
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
    random.shuffle(std::span(items));
    EXPECT_EQ(items, std::vector<int>(pinned.shuffled.begin(), pinned.shuffled.end()));
  }
}

TEST(RandomDraw, FloatsReachBothEndsAndStayInside) {
  engine::Random random(5);
  float lowest = 1, highest = -1;
  for (int i = 0; i < 200000; ++i) {
    const float f = random.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
  }
  EXPECT_LT(lowest, -0.999f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomDraw, ChanceHoldsItsEndsAndItsRate) {
  engine::Random random(9);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    ASSERT_TRUE(random.chance(1.0));
    ASSERT_FALSE(random.chance(0.0));
    hits += random.chance(0.25) ? 1 : 0;
  }
  EXPECT_NEAR(hits, 2500, 200);
}

TEST(RandomDraw, EveryValueOfASmallSpanIsEquallyLikely) {
  engine::Random random(3);
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(random.range(0, 6))];
  for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

}  // namespace
