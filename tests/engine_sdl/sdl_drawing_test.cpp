// Quads drawn by the SDL backend, checked on its screenshots.

#include "offscreen.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sdltest {
namespace {

using engine::Color;
using engine::DrawList;

DrawList onBlue() {
  DrawList frame;
  frame.clearColor = {0, 0, 1, 1};
  return frame;
}

constexpr Rgb kBar{0, 0, 128};  // the blue clear colour, darkened

// The window columns of one row whose colour is near `colour`.
int columnsOf(const engine::Sprite::Pixels& shot, int row, Rgb colour) {
  int count = 0;
  for (int x = 0; x < shot.width; ++x) count += near(Screen::pixel(shot, x, row), colour, 8);
  return count;
}

// The columns of one row where something was drawn over the screen.
int inkColumns(const engine::Sprite::Pixels& shot, int row) {
  return shot.width - columnsOf(shot, row, kBlue) - columnsOf(shot, row, kBar);
}

using SdlDrawing = Screen;

TEST_F(SdlDrawing, QuadShowsWhereItIsOnTheDesignScreenWithBarsAround) {
  DrawList frame = onBlue();
  frame.items.push_back(quad(200, 400, 600, 800, {1, 0, 0, 1}));
  // Reaches past the design screen's left edge, over where the bar is.
  frame.items.push_back(quad(-400, 1200, 100, 1400, {1, 0, 0, 1}));
  const auto shot = show(frame);

  EXPECT_EQ(at(shot, 400, 600), kRed);
  EXPECT_EQ(at(shot, 210, 410), kRed);
  EXPECT_EQ(at(shot, 190, 600), kBlue);
  EXPECT_EQ(at(shot, 400, 810), kBlue);
  EXPECT_EQ(at(shot, 50, 1300), kRed);
  // The bars show the clear colour darkened, and nothing drawn past the edge.
  EXPECT_EQ(pixel(shot, 10, 240), kBar);
  EXPECT_EQ(pixel(shot, 10, static_cast<int>((1920 - 1300) * kScale)), kBar);
  EXPECT_EQ(pixel(shot, kWidth - 5, 240), kBar);
}

struct CornerCase : enginetest::NamedCase {
  // Where the authored corners go, as shares of the quad's box: bottom-left, bottom-right,
  // top-right, top-left.
  float corners[4][2];
  Rgb left, right;   // the colours seen on the left and right of the drawn picture
  float widthShare;  // the drawn width as a share of the box
};

class SdlCorners : public Screen, public ::testing::WithParamInterface<CornerCase> {};

// The picture is red on its left half and green on its right.
TEST_P(SdlCorners, CornerOrderMirrorsAndNarrows) {
  const CornerCase& c = GetParam();
  const float x0 = 140, y0 = 800, w = 800, h = 400;
  auto item = quad(0, 0, 0, 0, {1, 1, 1, 1}, sprite(bands({kRed, kGreen})));
  for (int i = 0; i < 4; ++i) {
    item.quad.corners[i] = {x0 + c.corners[i][0] * w, y0 + c.corners[i][1] * h};
  }
  DrawList frame = onBlue();
  frame.items.push_back(item);
  const auto shot = show(frame);

  const float drawn = w * c.widthShare;
  const float left = x0 + (w - drawn) / 2;
  const float middle = y0 + h / 2;
  EXPECT_EQ(at(shot, left + drawn * 0.1f, middle), c.left);
  EXPECT_EQ(at(shot, left + drawn * 0.9f, middle), c.right);
  const int row = static_cast<int>((1920 - middle) * kScale);
  EXPECT_NEAR(inkColumns(shot, row), drawn * kScale, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlCorners,
    ::testing::Values(
        CornerCase{{"upright"}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kRed, kGreen, 1},
        CornerCase{{"mirrored"}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, kGreen, kRed, 1},
        // A card turned 60 degrees about the vertical axis: cos 60 = 0.5.
        CornerCase{
            {"turned60"}, {{0.25f, 0}, {0.75f, 0}, {0.75f, 1}, {0.25f, 1}}, kRed, kGreen, 0.5f}),
    ::testing::PrintToStringParamName());

TEST_F(SdlDrawing, FillCoversItsShareFromTheLeftAndCutsThePicture) {
  // Red on the left 40 % of the picture, green on the rest: a fill of 0.4 shows the red
  // part whole and none of the green (a squeezed picture would show both).
  auto picture = sprite(bands({kRed, kRed, kGreen, kGreen, kGreen}));
  auto item = quad(40, 800, 1040, 1200, {1, 1, 1, 1}, picture);
  item.quad.fillAmount = 0.4f;
  DrawList frame = onBlue();
  frame.items.push_back(item);
  const auto shot = show(frame);

  const int row = static_cast<int>((1920 - 1000) * kScale);
  EXPECT_NEAR(inkColumns(shot, row), 0.4 * 1000 * kScale, 2);
  for (int x = 0; x < shot.width; ++x) {
    const Rgb c = pixel(shot, x, row);
    EXPECT_LE(c.g, c.r) << "green at column " << x;
  }
  EXPECT_EQ(at(shot, 60, 1000), kRed);
  EXPECT_EQ(at(shot, 460, 1000), kBlue);
}

TEST_F(SdlDrawing, TintAndAlphaBlendOverWhatIsBelow) {
  DrawList frame = onBlue();
  frame.items.push_back(quad(100, 100, 500, 500, {1, 0, 0, 0.5f}));
  frame.items.push_back(
      quad(600, 100, 1000, 500, {0, 1, 0, 1}, sprite(pixels(1, 1, {{255, 255, 255}}))));
  frame.items.push_back(quad(100, 600, 500, 1000, {1, 1, 1, 0}));
  const auto shot = show(frame);

  EXPECT_TRUE(near(at(shot, 300, 300), {128, 0, 128}))
      << ::testing::PrintToString(at(shot, 300, 300));
  EXPECT_EQ(at(shot, 800, 300), kGreen);
  EXPECT_EQ(at(shot, 300, 800), kBlue);
}

TEST_F(SdlDrawing, WhatAFullScreenOpaquePictureHidesIsNeitherDecodedNorDrawn) {
  int decodes = 0;
  auto hidden = std::make_shared<engine::Sprite>(
      "hidden", "",
      std::make_shared<const engine::Sprite::Source>(1, 1, 0,
                                                     [&decodes] {
                                                       ++decodes;
                                                       return pixels(1, 1, {kRed});
                                                     }),
      engine::Sprite::Region{0, 0, 1, 1});
  auto opaqueGreen = std::make_shared<engine::Sprite::Pixels>(*pixels(1, 1, {kGreen}));
  opaqueGreen->opaque = true;
  DrawList frame = onBlue();
  frame.items.push_back(quad(0, 0, 1080, 1920, {1, 1, 1, 1}, hidden));
  frame.items.push_back(quad(0, 0, 1080, 1920, {1, 1, 1, 1}, sprite(opaqueGreen)));
  frame.items.push_back(quad(200, 400, 600, 800, {0, 0, 1, 1}));
  auto shot = show(frame);
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(at(shot, 100, 100), kGreen);
  EXPECT_EQ(at(shot, 400, 600), kBlue) << "what comes after the cover is drawn";
  EXPECT_EQ(pixel(shot, 10, 240), kBar) << "the bars are the clear colour's, as always";

  // Once the cover lets anything through, what is beneath shows.
  frame.items[1].quad.color.a = 0.5f;
  shot = show(frame);
  EXPECT_EQ(decodes, 1);
  EXPECT_TRUE(near(at(shot, 100, 100), {128, 128, 0}))
      << ::testing::PrintToString(at(shot, 100, 100));
}

// A see-through background and a translucent veil under an opaque panel: both show only
// around it, drawn in pieces that meet without a seam or a pixel blended twice, and the frame
// fills each pixel about once (what the backend counts).
TEST_F(SdlDrawing, WhatShowsAroundAnOpaquePanelIsBlendedOnceAndFilledOnce) {
  // Larger than it shows: a software renderer's clipped copy of a picture it shrinks is exact.
  auto background = std::make_shared<engine::Sprite::Pixels>();
  background->width = 300;
  background->height = 500;
  for (int i = 0; i < background->width * background->height; ++i) {
    background->rgba.insert(background->rgba.end(), {255, 0, 0, 255});
  }
  background->opaque = false;
  DrawList frame = onBlue();
  frame.items.push_back(quad(0, 0, 1080, 1920, {1, 1, 1, 1}, sprite(background)));
  frame.items.push_back(quad(0, 0, 1080, 1920, {1, 1, 1, 0.5f}));
  frame.items.push_back(quad(100, 100, 900, 1500, {0, 1, 0, 1}));
  const auto shot = show(frame);
  const Rgb veiled{255, 128, 128};
  EXPECT_TRUE(near(at(shot, 50, 50), veiled)) << ::testing::PrintToString(at(shot, 50, 50));
  int other = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgb c = pixel(shot, x, y);
      other += !(c == kGreen || c == kBar || near(c, veiled, 2));
    }
  }
  EXPECT_EQ(other, 0) << "every pixel is the panel, a bar, or the veil blended once";

  const double window = double(kWidth) * kHeight, screen = 270.0 * kHeight;
  const double panel = 800 * 1400 * kScale * kScale;
  const double once = (window - screen + 2 * (screen - panel) + panel) / window;
  ASSERT_TRUE(backend().lastFill());
  EXPECT_NEAR(*backend().lastFill(), once, 0.03);
}

TEST_F(SdlDrawing, AtlasSpriteShowsOnlyItsRegion) {
  auto atlas = bands({kRed, kGreen, {255, 255, 0}, {255, 255, 255}});
  auto yellow =
      std::make_shared<engine::Sprite>("yellow", "", atlas, engine::Sprite::Region{32, 0, 16, 4});
  auto green =
      std::make_shared<engine::Sprite>("green", "", atlas, engine::Sprite::Region{16, 0, 16, 4});
  DrawList frame = onBlue();
  frame.items.push_back(quad(100, 100, 500, 500, {1, 1, 1, 1}, yellow));
  frame.items.push_back(quad(600, 100, 1000, 500, {1, 1, 1, 1}, green));
  const auto shot = show(frame);

  // The middle of each quad: away from where filtering blends in the neighbouring region.
  EXPECT_TRUE(near(at(shot, 300, 300), {255, 255, 0}));
  EXPECT_TRUE(near(at(shot, 800, 300), kGreen));
}

TEST_F(SdlDrawing, LaterItemsDrawOverEarlierOnes) {
  auto white = sprite(pixels(1, 1, {{255, 255, 255}}));
  DrawList frame = onBlue();
  frame.items.push_back(quad(100, 100, 900, 900, {1, 0, 0, 1}, white));
  frame.items.push_back(quad(300, 300, 700, 700, {0, 1, 0, 1}));
  frame.items.push_back(quad(450, 450, 550, 550, {1, 0, 0, 1}, white));
  const auto shot = show(frame);

  EXPECT_EQ(at(shot, 200, 200), kRed);
  EXPECT_EQ(at(shot, 350, 500), kGreen);
  EXPECT_EQ(at(shot, 500, 500), kRed);
}

TEST_F(SdlDrawing, BrokenPictureIsSkippedWithOneWarning) {
  auto broken = std::make_shared<engine::Sprite::Pixels>();
  broken->width = 4;
  broken->height = 4;
  broken->rgba.assign(7, 0);  // 7 bytes: not the 64 a 4 x 4 picture needs
  DrawList frame = onBlue();
  frame.items.push_back(quad(100, 100, 500, 500, {1, 1, 1, 1}, sprite(broken)));
  frame.items.push_back(quad(600, 100, 1000, 500, {1, 0, 0, 1}));
  show(frame);
  const auto shot = show(frame);

  EXPECT_EQ(at(shot, 300, 300), kBlue);
  EXPECT_EQ(at(shot, 800, 300), kRed);
  EXPECT_EQ(log().count("4 x 4 with 7 bytes"), 1);
}

TEST_F(SdlDrawing, ScreenshotNeedsAFrameAndAWritableFolder) {
  EXPECT_FALSE(backend().saveScreenshot(folder() / "early.png"));
  EXPECT_TRUE(log().contains("nothing has been shown yet"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "early.png"));

  backend().present(onBlue());
  const auto missing = folder() / "no such folder" / "shot.png";
  EXPECT_FALSE(backend().saveScreenshot(missing));
  EXPECT_TRUE(log().contains("no screenshot written to \"" + missing.string() + "\""));
}

TEST(SdlBackendStart, WithoutADisplayTheReasonIsOneLine) {
  engine::log::setStderrEnabled(false);
  setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  try {
    engine::SdlBackend backend;
    FAIL() << "a backend started without a display";
  } catch (const engine::SdlBackendError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sdltest
