// What opaque quads hide: a backend starts drawing at the last quad over the whole screen (the
// pictures beneath it are never decoded), leaves out what a large opaque quad hides, and draws
// what shows only around such quads in the pieces where it shows.

#include "engine/shown_parts.h"
#include "engine/decoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::ScreenRect;
using engine::ShownParts;
using engine::Sprite;
using engine::Vec2;

constexpr Vec2 kScreen{1080, 1920};

std::size_t firstShownItem(const DrawList& list) {
  ShownParts shown;
  shown.find(list, kScreen);
  return shown.firstShown();
}

std::shared_ptr<const Sprite> picture(bool opaque) {
  auto pixels = std::make_shared<Sprite::Pixels>();
  pixels->width = pixels->height = 1;
  pixels->rgba = {10, 20, 30, 255};
  pixels->opaque = opaque;
  return std::make_shared<Sprite>("p", "p", pixels);
}

// A sprite whose pixels count the times they are decoded.
std::shared_ptr<const Sprite> countingPicture(std::atomic<int>& decodes) {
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

TEST_P(WhatACoverHides, StartsAtTheLastQuadThatHidesTheWholeScreen) {
  DrawList list;
  list.items = {quad(picture(true), {0, 0}, {100, 100}), text(), GetParam().cover,
                quad(picture(true), {10, 10}, {50, 50})};
  EXPECT_EQ(firstShownItem(list), GetParam().first);
}

DrawItem mirrored() {
  DrawItem item = fullScreen(picture(true));
  std::swap(item.quad.corners[0], item.quad.corners[1]);
  std::swap(item.quad.corners[2], item.quad.corners[3]);
  return item;
}

DrawItem turned() {
  DrawItem item = quad(picture(true), {-500, -500}, {2000, 2500});
  for (Vec2& c : item.quad.corners) c = {c.y * 0.8f - c.x * 0.6f, c.x * 0.8f + c.y * 0.6f};
  return item;
}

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
  EXPECT_EQ(firstShownItem(DrawList{}), 0u);
  DrawList list;
  list.items = {text(), quad(picture(true), {0, 0}, {1080, 960})};
  EXPECT_EQ(firstShownItem(list), 0u);
}

TEST(FirstShownItem, PicturesBeneathTheLastCoverAreNeverDecoded) {
  std::atomic<int> beneath = 0, cover = 0, above = 0;
  DrawList list;
  list.items = {fullScreen(countingPicture(beneath)), fullScreen(countingPicture(cover)),
                quad(countingPicture(above), {0, 0}, {10, 10})};
  EXPECT_EQ(firstShownItem(list), 1u);
  EXPECT_EQ(beneath, 0) << "a hidden picture is left undecoded";
  EXPECT_EQ(cover, 1);
  EXPECT_EQ(above, 0) << "a quad that covers nothing is not looked into";
}

TEST(ShownParts, TheDecoderKnowsWhetherAPictureIsOpaque) {
  std::string error;
  for (const bool opaque : {true, false}) {
    const std::uint8_t alpha = opaque ? 255 : 254;
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, alpha};
    auto png = engine::encodePng(2, 1, rgba, error);
    ASSERT_TRUE(png) << error;
    auto pixels = engine::decodePng(*png, error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->opaque, opaque);
  }
}

// A quad beneath a large opaque panel: hidden when wholly under it, otherwise drawn (and, when
// little of it shows, in pieces).
struct UnderCase {
  const char* name;
  DrawItem beneath, panel;
  bool hidden;
  friend std::ostream& operator<<(std::ostream& os, const UnderCase& c) { return os << c.name; }
};

class UnderAPanel : public ::testing::TestWithParam<UnderCase> {};

TEST_P(UnderAPanel, IsHiddenOnlyWhenWhollyUnderAnOpaqueOne) {
  DrawList list;
  list.items = {GetParam().beneath, GetParam().panel};
  ShownParts shown;
  shown.find(list, kScreen);
  EXPECT_EQ(shown.firstShown(), 0u);
  EXPECT_EQ(shown.hidden(0), GetParam().hidden);
  EXPECT_FALSE(shown.hidden(1));
}

DrawItem panel(Color color = {1, 1, 1, 1}, bool opaque = true) {
  return quad(picture(opaque), {100, 100}, {900, 1500}, color);
}

DrawItem textIn(Vec2 min, Vec2 max) {
  DrawItem item = text();
  item.text.corners[0] = {min.x, min.y};
  item.text.corners[1] = {max.x, min.y};
  item.text.corners[2] = {max.x, max.y};
  item.text.corners[3] = {min.x, max.y};
  return item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnderAPanel,
    ::testing::Values(
        UnderCase{"a_picture_inside", quad(picture(false), {200, 200}, {800, 800}), panel(), true},
        UnderCase{"a_picture_on_its_edge", quad(picture(true), {100, 100}, {900, 1500}), panel(),
                  true},
        UnderCase{"a_picture_reaching_out", quad(picture(true), {200, 200}, {950, 800}), panel(),
                  false},
        UnderCase{"a_picture_off_screen", quad(picture(true), {-300, 0}, {-10, 100}),
                  quad(picture(true), {0, 0}, {10, 10}), true},
        UnderCase{"under_a_translucent_panel", quad(picture(true), {200, 200}, {800, 800}),
                  panel({1, 1, 1, 0.5f}), false},
        UnderCase{"under_a_see_through_picture", quad(picture(true), {200, 200}, {800, 800}),
                  panel({1, 1, 1, 1}, false), false},
        UnderCase{"under_a_small_opaque_quad", quad(picture(true), {200, 200}, {210, 210}),
                  quad(picture(true), {200, 200}, {220, 220}), false},
        UnderCase{"a_text_inside", textIn({200, 200}, {800, 800}), panel(), false}),
    ::testing::PrintToStringParamName());

float areaOf(std::span<const ScreenRect> rects) {
  float area = 0;
  for (const ScreenRect& r : rects) area += r.area();
  return area;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.bottom, b.bottom) < std::min(a.top, b.top);
}

// A full-screen background under two pictures and a band along the top shows only around
// them: it is drawn in pieces that cover what shows, once, and nothing under the occluders.
TEST(ShownParts, WhatShowsAroundOccludersIsDrawnInPiecesThatCoverItOnce) {
  const std::vector<ScreenRect> occluders{
      {32, 882, 1048, 1598}, {32, 162, 1048, 878}, {0, 1700, 1080, 1920}};
  DrawList list;
  list.items = {fullScreen(picture(true))};
  for (const ScreenRect& o : occluders) {
    list.items.push_back(quad(nullptr, {o.left, o.bottom}, {o.right, o.top}, {0, 0, 1, 1}));
  }
  ShownParts shown;
  shown.find(list, kScreen);
  EXPECT_EQ(shown.firstShown(), 0u);
  ASSERT_FALSE(shown.hidden(0));
  const auto pieces = shown.pieces(0);
  ASSERT_FALSE(pieces.empty());
  EXPECT_LE(pieces.size(), ShownParts::kMaxPieces);
  float hiddenArea = 0;
  for (const ScreenRect& o : occluders) hiddenArea += o.area();
  EXPECT_FLOAT_EQ(areaOf(pieces), kScreen.x * kScreen.y - hiddenArea);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (const ScreenRect& o : occluders) EXPECT_FALSE(overlap(pieces[i], o)) << i;
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(overlap(pieces[i], pieces[j])) << i << " " << j;
    }
  }
  for (std::size_t i = 1; i < list.items.size(); ++i) {
    EXPECT_TRUE(shown.pieces(i).empty()) << "the occluders themselves are drawn whole";
  }
}

// Occluders side by side hide together what none of them hides alone; a quad of which most
// shows is drawn whole (a clipped draw per piece would cost more than it saves).
TEST(ShownParts, OccludersTogetherHideAndMostlyShownQuadsStayWhole) {
  DrawList list;
  list.items = {quad(picture(true), {100, 100}, {900, 900}),
                quad(picture(true), {100, 950}, {900, 1400}), quad(nullptr, {0, 0}, {500, 1000}),
                quad(nullptr, {500, 0}, {1080, 1000})};
  ShownParts shown;
  shown.find(list, kScreen);
  EXPECT_TRUE(shown.hidden(0));
  EXPECT_FALSE(shown.hidden(1));
  EXPECT_TRUE(shown.pieces(1).empty());
}

// A picture made of bands that overlap by a pixel, two of them on the screen, each on a white
// frame: more bands than occluders are kept, yet a stack of bands counts as one rectangle and
// the frame holding it replaces it, so the background shows only outside the two frames.
TEST(ShownParts, StacksOfBandsAndTheFramesHoldingThemHideAsOne) {
  const ScreenRect frames[] = {{32, 882, 1048, 1598}, {32, 162, 1048, 878}};
  DrawList list;
  list.items = {fullScreen(picture(true))};
  constexpr int kBands = 10;
  for (const ScreenRect& f : frames) {
    list.items.push_back(quad(nullptr, {f.left, f.bottom}, {f.right, f.top}));
    const float band = (f.top - f.bottom - 16) / kBands;
    for (int i = 0; i < kBands; ++i) {
      const float bottom = f.bottom + 8 + band * float(i);
      list.items.push_back(quad(nullptr, {f.left + 8, bottom}, {f.right - 8, bottom + band + 1},
                                {0, 0, float(i) / kBands, 1}));
    }
  }
  static_assert(2 * (kBands + 1) > ShownParts::kMaxOccluders);
  ShownParts shown;
  shown.find(list, kScreen);
  ASSERT_FALSE(shown.hidden(0));
  const auto pieces = shown.pieces(0);
  ASSERT_FALSE(pieces.empty());
  EXPECT_FLOAT_EQ(areaOf(pieces), kScreen.x * kScreen.y - frames[0].area() - frames[1].area());
  for (const ScreenRect& p : pieces) {
    for (const ScreenRect& f : frames) EXPECT_FALSE(overlap(p, f));
  }
  for (std::size_t frame : {1u, 2u + kBands}) {
    EXPECT_FALSE(shown.hidden(frame));
    EXPECT_FLOAT_EQ(areaOf(shown.pieces(frame)),
                    frames[0].area() - (frames[0].right - frames[0].left - 16) *
                                           (frames[0].top - frames[0].bottom - 16 + 1))
        << "a frame shows only around its bands";
  }
}

// A 10 x 10 picture with a soft edge one texel wide, as its decoder would describe it.
std::shared_ptr<const Sprite::Pixels> softEdgedPixels() {
  auto pixels = std::make_shared<Sprite::Pixels>();
  pixels->width = pixels->height = 10;
  pixels->rgba.resize(10 * 10 * 4);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool edge = x == 0 || y == 0 || x == 9 || y == 9;
      std::uint8_t* p = pixels->rgba.data() + (y * 10 + x) * 4;
      p[0] = p[1] = p[2] = 200;
      p[3] = edge ? 128 : 255;
    }
  }
  pixels->opaqueInterior = {1, 1, 8, 8};
  return pixels;
}

struct InteriorCase {
  const char* name;
  DrawItem panel;
  ScreenRect beneath;
  bool hidden;
  friend std::ostream& operator<<(std::ostream& os, const InteriorCase& c) { return os << c.name; }
};

class UnderASoftEdgedPanel : public ::testing::TestWithParam<InteriorCase> {};

// The panel covers 40..1040 x 100..1100, 100 pixels a texel; its opaque middle is texels 1..9,
// less a texel on every side where filtering blends in the edge: 240..840 x 300..900.
TEST_P(UnderASoftEdgedPanel, HidesOnlyWhatLiesUnderItsOpaqueMiddle) {
  const ScreenRect& b = GetParam().beneath;
  DrawList list;
  list.items = {quad(picture(false), {b.left, b.bottom}, {b.right, b.top}), GetParam().panel};
  ShownParts shown;
  shown.find(list, kScreen);
  EXPECT_EQ(shown.hidden(0), GetParam().hidden);
  EXPECT_FALSE(shown.hidden(1));
}

DrawItem softPanel(Sprite::Region region = {0, 0, 10, 10}, bool mirror = false) {
  auto sprite = std::make_shared<Sprite>("soft", "soft", softEdgedPixels(), region);
  DrawItem item = quad(sprite, {40, 100}, {1040, 1100});
  if (mirror) {
    std::swap(item.quad.corners[0], item.quad.corners[1]);
    std::swap(item.quad.corners[2], item.quad.corners[3]);
  }
  return item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnderASoftEdgedPanel,
    ::testing::Values(
        InteriorCase{"inside_the_middle", softPanel(), {240, 300, 840, 900}, true},
        InteriorCase{"into_the_blended_texel", softPanel(), {160, 300, 840, 900}, false},
        InteriorCase{"mirrored", softPanel({0, 0, 10, 10}, true), {240, 300, 840, 900}, true},
        InteriorCase{"translucent",
                     quad(softPanel().quad.sprite, {40, 100}, {1040, 1100}, {1, 1, 1, 0.9f}),
                     {400, 400, 600, 600},
                     false},
        // The left half of the picture, drawn over the whole panel: texels 2..5 across,
        // 440..1040.
        InteriorCase{"a_region_inside", softPanel({0, 0, 5, 10}), {440, 300, 1040, 900}, true},
        InteriorCase{
            "a_region_past_the_middle", softPanel({0, 0, 5, 10}), {240, 300, 1040, 910}, false}),
    ::testing::PrintToStringParamName());

}  // namespace
