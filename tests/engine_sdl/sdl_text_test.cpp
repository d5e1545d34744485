// Texts drawn by the SDL backend in every script of the game, checked on screenshots.

#include "engine/platform.h"
#include "offscreen.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace sdltest {
namespace {

using engine::DrawList;
using engine::TextAlign;

// Where the ink of a screenshot lies: pixels away from the black background.
struct Ink {
  // The bounds are inclusive and start inside out, so the first ink pixel sets all four. Without
  // ink they stay so, and checks such as "left is not before the box" pass; a test has to look at
  // the pixel count as well.
  int pixels = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink inkOf(const engine::Sprite::Pixels& shot) {
  Ink ink;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgb c = Screen::pixel(shot, x, y);
      // The sum runs to 765. The threshold drops the faintest edges of smoothed glyphs: a grey of
      // 30 sums to 90 and is skipped, one of 40 sums to 120 and counts. Pure red, 255, counts too.
      if (c.r + c.g + c.b < 96) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// Makes a white text item for the box from (x0, y0) to (x1, y1) in design points, y up. The
// corners run from bottom left through bottom right and top right to top left; the mirror test
// relies on that order.
engine::DrawItem text(std::string content, float x0, float y0, float x1, float y1,
                      TextAlign align = TextAlign::MiddleCenter, int size = 64) {
  engine::DrawItem item;
  item.kind = engine::DrawItem::Kind::Text;
  item.text.text = std::move(content);
  item.text.fontSize = size;
  item.text.color = {1, 1, 1, 1};
  item.text.align = align;
  item.text.width = x1 - x0;
  item.text.height = y1 - y0;
  item.text.corners[0] = {x0, y0};
  item.text.corners[1] = {x1, y0};
  item.text.corners[2] = {x1, y1};
  item.text.corners[3] = {x0, y1};
  return item;
}

DrawList onBlack(engine::DrawItem item) {
  DrawList frame;
  // inkOf() tells ink by brightness, so the background has to be black.
  frame.clearColor = {0, 0, 0, 1};
  frame.items.push_back(std::move(item));
  return frame;
}

struct ScriptCase : enginetest::NamedCase {
  const char* text;
};

// Screen already is a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class SdlTextScripts : public Screen, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(SdlTextScripts, InkShowsInsideTheBox) {
  const auto shot = show(onBlack(text(GetParam().text, 40, 800, 1040, 1100)));
  const Ink ink = inkOf(shot);
  // Guards the two checks below, which a blank screenshot would pass.
  EXPECT_GT(ink.pixels, 150);
  EXPECT_GE(ink.left, kLeft + 40 * kScale);
  EXPECT_LE(ink.right, kLeft + 1040 * kScale);
  EXPECT_TRUE(log().lines(engine::LogLevel::Warning).empty());
}

// Each script is a test of its own, so a script that fails is named in the result. The names
// become part of test names, hence no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Languages, SdlTextScripts,
    ::testing::Values(ScriptCase{{"english"}, "Find the difference"},
                      ScriptCase{{"vietnamese"}, "Tìm điểm khác nhau"},
                      ScriptCase{{"russian"}, "Найдите отличие"},
                      ScriptCase{{"simplifiedChinese"}, "找出两张图片的不同之处"},
                      ScriptCase{{"traditionalChinese"}, "找出兩張圖片的不同之處"},
                      ScriptCase{{"japanese"}, "2枚の絵の違いを見つけよう"},
                      ScriptCase{{"korean"}, "두 그림에서 다른 곳을 찾으세요"},
                      ScriptCase{{"thai"}, "หาจุดต่างระหว่างภาพสองภาพ"}),
    ::testing::PrintToStringParamName());

using SdlText = Screen;

TEST_F(SdlText, LongTextWrapsAtTheBoxWidth) {
  const std::string line = "Find the difference between the two pictures";
  const Ink wide =
      inkOf(show(onBlack(text(line, 0, 800, 1080, 1400, TextAlign::MiddleCenter, 40))));
  const Ink narrow =
      inkOf(show(onBlack(text(line, 340, 800, 740, 1400, TextAlign::MiddleCenter, 40))));
  // Text, size and box height are the same in both shots; only the width falls from 1080 to 400,
  // so the extra height comes from more lines.
  EXPECT_GT(narrow.bottom - narrow.top, 2 * (wide.bottom - wide.top));
  EXPECT_GE(narrow.left, kLeft + 340 * kScale);
  EXPECT_LE(narrow.right, kLeft + 740 * kScale);
}

TEST_F(SdlText, AlignmentPlacesTheTextInItsBox) {
  // The box covers the middle of the screen: x 240 to 840, y 700 to 1300.
  const float boxLeft = kLeft + 240 * kScale, boxRight = kLeft + 840 * kScale;
  // Screenshot rows count down from the top while design y goes up, so the top edge, y 1300, lies
  // (1920 - 1300) = 620 design points down.
  const float boxTop = (1920 - 1300) * kScale, boxBottom = (1920 - 700) * kScale;
  const Ink upperLeft =
      inkOf(show(onBlack(text("Abc", 240, 700, 840, 1300, TextAlign::UpperLeft))));
  const Ink lowerRight =
      inkOf(show(onBlack(text("Abc", 240, 700, 840, 1300, TextAlign::LowerRight))));
  const Ink middle =
      inkOf(show(onBlack(text("Abc", 240, 700, 840, 1300, TextAlign::MiddleCenter))));

  // The tolerances leave room for the gap between a glyph's ink and its line box. It is larger
  // vertically, since "Abc" has nothing below the baseline.
  EXPECT_NEAR(upperLeft.left, boxLeft, 4);
  EXPECT_NEAR(upperLeft.top, boxTop, 8);
  EXPECT_NEAR(lowerRight.right, boxRight, 4);
  EXPECT_NEAR(lowerRight.bottom, boxBottom, 8);
  EXPECT_NEAR((middle.left + middle.right) / 2.0, (boxLeft + boxRight) / 2, 3);
  EXPECT_NEAR((middle.top + middle.bottom) / 2.0, (boxTop + boxBottom) / 2, 6);
}

TEST_F(SdlText, ColourTintsTheInk) {
  auto item = text("Hello", 40, 800, 1040, 1100, TextAlign::MiddleCenter, 160);
  item.text.color = {1, 0, 0, 1};
  const auto shot = show(onBlack(item));
  int red = 0, other = 0;
  // Four bytes a pixel: red, green, blue, alpha. The whole screenshot is searched, so green or
  // blue outside the text would fail the test too.
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    if (shot.rgba[i] > 200) ++red;
    if (shot.rgba[i + 1] > 10 || shot.rgba[i + 2] > 10) ++other;
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(SdlText, MirroredBoxMirrorsTheText) {
  // "L" has its ink on the left and bottom; mirrored, the stem is on the right.
  const Ink upright =
      inkOf(show(onBlack(text("L", 240, 700, 840, 1300, TextAlign::MiddleCenter, 400))));
  auto mirrored = text("L", 240, 700, 840, 1300, TextAlign::MiddleCenter, 400);
  // Exchanging left and right on the bottom edge, then on the top edge, turns the box over
  // sideways while it covers the same area.
  std::swap(mirrored.text.corners[0], mirrored.text.corners[1]);
  std::swap(mirrored.text.corners[2], mirrored.text.corners[3]);
  const auto shot = show(onBlack(mirrored));
  const Ink flipped = inkOf(shot);
  const float centre = kLeft + 540 * kScale;
  // The box is centred on x 540, so ink that ended some distance right of the centre must now
  // begin the same distance left of it.
  EXPECT_NEAR(float(flipped.left) - centre, centre - float(upright.right), 2);
  // The stem: ink in the row just above the foot, on the right edge only when mirrored.
  const int row = flipped.bottom - 20;
  // Two pixels in from the edge, to miss its smoothed border. The text is white, so the red
  // channel alone tells ink from background.
  EXPECT_GT(pixel(shot, flipped.right - 2, row).r, 128);
  EXPECT_LT(pixel(shot, flipped.left + 2, row).r, 128);
}

}  // namespace
}  // namespace sdltest
