// Fitting the design screen into a window, and mapping points between the two.

#include "backends/sdl/letterbox.h"

#include "case_names.h"

#include <gtest/gtest.h>

namespace sdltest {
namespace {

using engine::Vec2;
using engine::sdl::Letterbox;

struct FitCase : enginetest::NamedCase {
  float windowWidth, windowHeight;
  float scale, left, top;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesToFitAndCentres) {
  const FitCase& c = GetParam();
  // The smaller of the two ratios sets the scale, and the space left over is split evenly. For
  // 1920 x 1080 the ratios are 1.78 and 0.5625, so the screen is 607.5 wide and left is (1920 -
  // 607.5) / 2 = 656.25.
  const auto box = Letterbox::fit(c.windowWidth, c.windowHeight, 1080, 1920);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_FLOAT_EQ(box.left, c.left);
  EXPECT_FLOAT_EQ(box.top, c.top);
}

// The minimised row pins a 0 x 0 window to a scale of 0 with no offsets.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(FitCase{{"exact"}, 540, 960, 0.5f, 0, 0},
                                           FitCase{{"wide"}, 1920, 1080, 0.5625f, 656.25f, 0},
                                           FitCase{{"tall"}, 540, 1200, 0.5f, 0, 120},
                                           FitCase{{"minimised"}, 0, 0, 0, 0, 0}),
                         ::testing::PrintToStringParamName());

TEST(Letterbox, WindowAndDesignPointsMapBothWays) {
  const auto box = Letterbox::fit(800, 960, 1080, 1920);  // bars of 130 on each side
  struct Case {
    Vec2 design, window;
  };
  // Design y grows upwards and window y downwards: at scale 0.5, (100, 1800) lands at x 130 + 50 =
  // 180 and y (1920 - 1800) * 0.5 = 60.
  for (const Case& c : {Case{{0, 0}, {130, 960}}, Case{{1080, 1920}, {670, 0}},
                        Case{{540, 960}, {400, 480}}, Case{{100, 1800}, {180, 60}}}) {
    EXPECT_EQ(box.toWindow(c.design), c.window);
    EXPECT_EQ(box.toDesign(c.window), c.design);
  }
}

TEST(Letterbox, PointsOverTheBarsGoToTheNearestEdge) {
  const auto box = Letterbox::fit(800, 960, 1080, 1920);
  // Unclamped, x would be (10 - 130) / 0.5 = -240; it is held at 0 while y maps as usual.
  EXPECT_EQ(box.toDesign({10, 480}), (Vec2{0, 960}));
  EXPECT_EQ(box.toDesign({790, 480}), (Vec2{1080, 960}));
  EXPECT_EQ(box.toDesign({400, -50}), (Vec2{540, 1920}));
  EXPECT_EQ(box.toDesign({-5, 2000}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace sdltest
