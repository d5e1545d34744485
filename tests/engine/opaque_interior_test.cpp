// The largest fully opaque rectangle of a picture, found by its decoder: what a panel with
// rounded or soft edges surely hides.

#include "engine/opaque_interior.h"
#include "engine/decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Sprite;

// Pixels drawn as rows of '#' (alpha 255), '+' (alpha 254) and '.' (alpha 0), from the top.
Sprite::Pixels drawn(const std::vector<std::string>& rows) {
  // The width comes from the first row, so the rows must be equally long. No rows give a picture
  // of 0 x 0.
  Sprite::Pixels p;
  p.height = int(rows.size());
  p.width = rows.empty() ? 0 : int(rows[0].size());
  p.rgba.resize(std::size_t(p.width) * std::size_t(p.height) * 4);
  std::size_t at = 0;
  for (const std::string& row : rows) {
    for (const char c : row) {
      // The colour is the same for each pixel, so alpha alone can decide the result. Alpha 254 is
      // there to show that nearly opaque does not count.
      p.rgba[at++] = 10;
      p.rgba[at++] = 20;
      p.rgba[at++] = 30;
      p.rgba[at++] = c == '#' ? 255 : c == '+' ? 254 : 0;
    }
  }
  return p;
}

// A picture and its expected rectangle as x, y, width and height from the top left. The name also
// becomes part of the test's name through the stream operator, so it must be unique and hold just
// letters, digits and underscores.
struct OpaqueRegionCase {
  const char* name;
  std::vector<std::string> rows;
  Sprite::Region interior;
  friend std::ostream& operator<<(std::ostream& os, const OpaqueRegionCase& c) {
    return os << c.name;
  }
};

class OpaqueInterior : public ::testing::TestWithParam<OpaqueRegionCase> {};

TEST_P(OpaqueInterior, IsTheLargestRectangleOfFullAlpha) {
  const auto& c = GetParam();
  const Sprite::Region r = engine::largestOpaqueRegion(drawn(c.rows));
  EXPECT_EQ(r.x, c.interior.x);
  EXPECT_EQ(r.y, c.interior.y);
  EXPECT_EQ(r.width, c.interior.width);
  EXPECT_EQ(r.height, c.interior.height);
}

// Several pictures offer rival rectangles, and the larger area wins. With rounded corners, 4 x 5 =
// 20 beats the full-width 6 x 3 = 18; below the hole, 6 x 3 = 18 beats the 3 x 5 = 15 to its
// right; in the L, the foot's 6 x 2 = 12 beats the stem's 2 x 4 = 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueInterior,
    ::testing::Values(
        OpaqueRegionCase{"every_pixel", {"###", "###"}, {0, 0, 3, 2}},
        OpaqueRegionCase{"no_pixel", {"...", "+++"}, {0, 0, 0, 0}},
        OpaqueRegionCase{
            "rounded_corners", {".####.", "######", "######", "######", ".####."}, {1, 0, 4, 5}},
        OpaqueRegionCase{
            "a_soft_edge_all_round", {"++++++", "+####+", "+####+", "++++++"}, {1, 1, 4, 2}},
        OpaqueRegionCase{
            "below_a_hole", {"######", "##.###", "######", "######", "######"}, {0, 2, 6, 3}},
        OpaqueRegionCase{
            "the_foot_of_an_l", {"##....", "##....", "######", "######"}, {0, 2, 6, 2}},
        OpaqueRegionCase{"one_column", {".#.", ".#.", ".#."}, {1, 0, 1, 3}}),
    ::testing::PrintToStringParamName());

TEST(OpaqueInterior, TheDecoderFindsItAndCallsOnlyAWholeOneOpaque) {
  std::string error;
  for (const auto& rows :
       {std::vector<std::string>{"####", "####"}, std::vector<std::string>{".##.", "####"}}) {
    const Sprite::Pixels source = drawn(rows);
    auto png = engine::encodePng(source.width, source.height,
                                 {source.rgba.data(), source.rgba.size()}, error);
    ASSERT_TRUE(png) << error;
    auto decoded = engine::decodePng(*png, error);
    ASSERT_TRUE(decoded) << error;
    // In the second picture 4 x 1 and 2 x 2 tie at four pixels, so the expected size is asked of
    // the same function and not written out. PNG is lossless, so the decoder sees the same alpha.
    const Sprite::Region expected = engine::largestOpaqueRegion(source);
    EXPECT_EQ(decoded->opaqueInterior.width, expected.width);
    EXPECT_EQ(decoded->opaqueInterior.height, expected.height);
    EXPECT_EQ(decoded->opaque, expected.width == 4 && expected.height == 2);
  }
}

}  // namespace
