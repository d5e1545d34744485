// What a full-screen opaque quad hides: a backend starts drawing at the last such quad, and the
// pictures beneath it are never decoded.

#include "engine/draw_list.h"
#include "engine/decoders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Sprite;
using engine::Vec2;

constexpr Vec2 kScreen{1080, 1920};

// The opaque flag is set by hand while the one pixel keeps alpha 255 either way, so the cases
// using this sprite vary the flag and not the pixel data.
std::shared_ptr<const Sprite> picture(bool opaque) {
  auto pixels = std::make_shared<Sprite::Pixels>();
  pixels->width = pixels->height = 1;
  pixels->rgba = {10, 20, 30, 255};
  pixels->opaque = opaque;
  return std::make_shared<Sprite>("p", "p", pixels);
}

// A sprite whose pixels count the times they are decoded.
std::shared_ptr<const Sprite> countingPicture(std::atomic<int>& decodes) {
  // The lambda keeps a reference to the caller's counter, so the counter must outlive the sprite.
  // Opacity is set only inside the decoded pixels, so it can't be learned from this source without
  // running the lambda.
  auto source = std::make_shared<const Sprite::Source>(1, 1, 0, [&decodes] {
    ++decodes;
    auto pixels = std::make_shared<Sprite::Pixels>();
    pixels->width = pixels->height = 1;
    pixels->rgba = {0, 0, 0, 255};
    pixels->opaque = true;
    return std::shared_ptr<const Sprite::Pixels>(std::move(pixels));
  });
  return std::make_shared<Sprite>("c", "c", source, Sprite::Region{0, 0, 1, 1});
}

// Corners run around the rectangle from min, so neighbouring indices share an edge. mirrored()
// relies on this order when it swaps pairs.
DrawItem quad(std::shared_ptr<const Sprite> sprite, Vec2 min, Vec2 max, Color color = {1, 1, 1, 1},
              float fill = 1) {
  DrawItem item;
  item.quad.sprite = std::move(sprite);
  item.quad.corners[0] = {min.x, min.y};
  item.quad.corners[1] = {max.x, min.y};
  item.quad.corners[2] = {max.x, max.y};
  item.quad.corners[3] = {min.x, max.y};
  item.quad.color = color;
  item.quad.fillAmount = fill;
  return item;
}

DrawItem fullScreen(std::shared_ptr<const Sprite> sprite, Color color = {1, 1, 1, 1}) {
  return quad(std::move(sprite), {0, 0}, kScreen, color);
}

DrawItem text() {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text.text = "Spot It!";
  return item;
}

struct CoverCase {
  const char* name;
  DrawItem cover;
  std::size_t first;  // with the cover at index 2 of [quad, text, cover, quad]
  friend std::ostream& operator<<(std::ostream& os, const CoverCase& c) { return os << c.name; }
};

class WhatACoverHides : public ::testing::TestWithParam<CoverCase> {};

// The other quads are opaque but far smaller than 1080 by 1920, and one lies on each side of the
// cover. The answer is therefore 2 when the cover hides the screen and 0 when nothing does.
TEST_P(WhatACoverHides, StartsAtTheLastQuadThatHidesTheWholeScreen) {
  DrawList list;
  list.items = {quad(picture(true), {0, 0}, {100, 100}), text(), GetParam().cover,
                quad(picture(true), {10, 10}, {50, 50})};
  EXPECT_EQ(engine::firstShownItem(list, kScreen), GetParam().first);
}

// Swapping 0 with 1 and 2 with 3 exchanges left and right. The corners become (1080,0), (0,0),
// (0,1920), (1080,1920): the same rectangle walked the other way round, which still hides
// everything.
DrawItem mirrored() {
  DrawItem item = fullScreen(picture(true));
  std::swap(item.quad.corners[0], item.quad.corners[1]);
  std::swap(item.quad.corners[2], item.quad.corners[3]);
  return item;
}

// The corners land at (-100,-700), (-1600,1300), (800,3100) and (2300,1100). Their bounding box
// contains the whole screen, yet the screen corner (1080,0) lies outside the quad, so a test of
// the box alone would wrongly accept it.
DrawItem turned() {
  DrawItem item = quad(picture(true), {-500, -500}, {2000, 2500});
  for (Vec2& c : item.quad.corners) c = {c.y * 0.8f - c.x * 0.6f, c.x * 0.8f + c.y * 0.6f};
  return item;
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. A null sprite is a plain colour and can cover, while a sprite with null pixels
// can't. The near misses are small: alpha 0.99, or one unit missing in height.
INSTANTIATE_TEST_SUITE_P(
    Covers, WhatACoverHides,
    ::testing::Values(
        CoverCase{"an_opaque_picture", fullScreen(picture(true)), 2},
        CoverCase{"a_tinted_opaque_picture", fullScreen(picture(true), {1, 0, 0, 1}), 2},
        CoverCase{"a_plain_colour", fullScreen(nullptr, {0.2f, 0.3f, 0.4f, 1}), 2},
        CoverCase{"a_mirrored_picture", mirrored(), 2},
        CoverCase{"a_picture_larger_than_the_screen", quad(picture(true), {-10, -10}, {1100, 2000}),
                  2},
        CoverCase{"a_see_through_picture", fullScreen(picture(false)), 0},
        CoverCase{"a_translucent_tint", fullScreen(picture(true), {1, 1, 1, 0.99f}), 0},
        CoverCase{"a_partly_filled_picture",
                  quad(picture(true), {0, 0}, kScreen, {1, 1, 1, 1}, 0.5f), 0},
        CoverCase{"a_picture_short_of_the_top", quad(picture(true), {0, 0}, {1080, 1919}), 0},
        CoverCase{"a_turned_picture", turned(), 0},
        CoverCase{"a_damaged_picture", fullScreen(std::make_shared<Sprite>("d", "d", nullptr)), 0}),
    ::testing::PrintToStringParamName());

TEST(FirstShownItem, AnEmptyListAndAListWithoutACoverStartAtTheFirstItem) {
  EXPECT_EQ(engine::firstShownItem(DrawList{}, kScreen), 0u);
  DrawList list;
  list.items = {text(), quad(picture(true), {0, 0}, {1080, 960})};
  EXPECT_EQ(engine::firstShownItem(list, kScreen), 0u);
}

// Index 2 is too small to cover, so its pixels aren't needed. Index 1 has the right size and must
// be decoded once to learn that it is opaque, which settles the answer before index 0 matters.
TEST(FirstShownItem, PicturesBeneathTheLastCoverAreNeverDecoded) {
  std::atomic<int> beneath = 0, cover = 0, above = 0;
  DrawList list;
  list.items = {fullScreen(countingPicture(beneath)), fullScreen(countingPicture(cover)),
                quad(countingPicture(above), {0, 0}, {10, 10})};
  EXPECT_EQ(engine::firstShownItem(list, kScreen), 1u);
  EXPECT_EQ(beneath, 0) << "a hidden picture is left undecoded";
  EXPECT_EQ(cover, 1);
  EXPECT_EQ(above, 0) << "a quad that covers nothing is not looked into";
}

TEST(FirstShownItem, TheDecoderKnowsWhetherAPictureIsOpaque) {
  std::string error;
  for (const bool opaque : {true, false}) {
    // Only the second pixel changes, and by a single step, so a decoder that looked at the first
    // pixel alone or rounded 254 up would fail.
    const std::uint8_t alpha = opaque ? 255 : 254;
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, alpha};
    auto png = engine::encodePng(2, 1, rgba, error);
    ASSERT_TRUE(png) << error;
    auto pixels = engine::decodePng(*png, error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->opaque, opaque);
  }
}

}  // namespace
