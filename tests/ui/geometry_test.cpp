// Tween-line geometry, line crossings, screen-aspect lengths and the UI helper's number
// extraction and atlas lookups.

#include "engine/physics/camera.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "testing/harness.h"
#include "ui/core/ui_animation_helper.h"
#include "ui/core/ui_math.h"
#include "ui/screen_adapt_util.h"
#include "ui/ui_helper.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;
using Game::UI::ScreenAdaptUtil;
using Game::UI::Core::UIAnimationHelper;
using Game::UI::Core::UIMath;

namespace {

// Restores the screen size a test changes.
class ScreenSizeGuard {
 public:
  explicit ScreenSizeGuard(engine::platform::ScreenSize size)
      : saved_(engine::platform::screenSize()) {
    // The old size is already held in saved_ here, because member initialisers run before the
    // constructor body; setting the size any earlier would save the new one instead.
    engine::platform::setScreenSize(size);
  }
  ~ScreenSizeGuard() { engine::platform::setScreenSize(saved_); }

 private:
  // Written back by the destructor, so the change also ends when a failed ASSERT leaves the test
  // early.
  engine::platform::ScreenSize saved_;
};

TEST(TweenLines, TheExampleWidgetsSidesRunOnToTheScreenBorder) {
  engine::testing::Harness h;
  ScreenSizeGuard screen({1080, 1920});
  // Screen and world coordinates coincide.
  auto& eye = h.scene().createObject("camera");
  // The camera stands over the middle of the 1080 x 1920 screen, which is what lets the expected
  // values below be read as pixels.
  eye.transform().setPosition({540, 960, -10});
  auto& camera = eye.addComponent<engine::Camera>();
  auto lines = UIAnimationHelper::CalculateTweenLines(&camera, {400, 800, 0}, {400, 1100, 0},
                                                      {700, 1100, 0}, {700, 800, 0}, 8);
  ASSERT_TRUE(lines);
  struct Expected {
    Vec2 end;
    int edge;
    Vec3 corner;
  };
  // Each line starts at one corner and runs through the next one given until it meets the screen
  // border. The first goes from (400, 800) through (400, 1100) up to y = 1920. The edge codes are
  // 1 for y = height, 2 for y = 0, 3 for x = 0 and 4 for x = width.
  const Expected expected[4] = {{{400, 1920}, 1, {400, 800, 0}},
                                {{1080, 1100}, 4, {400, 1100, 0}},
                                {{700, 0}, 2, {700, 1100, 0}},
                                {{0, 800}, 3, {700, 800, 0}}};
  for (int i = 0; i < 4; ++i) {
    const auto& l = (*lines)[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(l.isValid);
    EXPECT_NEAR(l.point2_edge_world.x, expected[i].end.x, 0.01);
    EXPECT_NEAR(l.point2_edge_world.y, expected[i].end.y, 0.01);
    EXPECT_EQ(l.edgeType, expected[i].edge);
    EXPECT_EQ(l.point1_widget_world, expected[i].corner);
    EXPECT_EQ(l.width, 8);
  }
  // Without a camera the result is empty, so callers have to test it before reading the lines.
  EXPECT_FALSE(UIAnimationHelper::CalculateTweenLines(nullptr, {}, {}, {}, {}, 1));
}

TEST(TweenLines, TheNearerOfTwoEdgesWins) {
  ScreenSizeGuard screen({1080, 1920});
  Vec2 hit;
  // The line through the first two points has slope 5. It meets y = 1920 at x = 300 + 420 / 5 =
  // 384 and x = 0 at y = 0. Measured from the last argument, (300, 1500), those hits are about 428
  // and 1530 away, so the first is returned. It lies beyond both given points, so they define a
  // line and not a bounded segment.
  ASSERT_TRUE(UIAnimationHelper::CalculateNearestIntersection(
      {300, 1500}, {200, 1000}, {0, 1920}, {1080, 1920}, {0, 1920}, {0, 0}, hit, {300, 1500}));
  EXPECT_NEAR(hit.x, 384, 0.01);
  EXPECT_NEAR(hit.y, 1920, 0.01);
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType(hit), 1);
  // Parallel to both check lines.
  EXPECT_FALSE(UIAnimationHelper::CalculateNearestIntersection({0, 0}, {0, 10}, {5, 0}, {5, 10},
                                                               {7, 0}, {7, 10}, hit, {0, 0}));
  // A failed search also overwrites the output: the earlier (384, 1920) is gone, so a caller can't
  // keep an old hit by ignoring the return value.
  EXPECT_EQ(hit, (Vec2{0, 0}));
}

TEST(TweenLines, LinesCross) {
  Vec2 p;
  // Both lines have slope 1 and both lines of the next check are vertical; parallel pairs report
  // no crossing.
  EXPECT_FALSE(UIMath::CalculateIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}, p));
  EXPECT_FALSE(UIMath::CalculateIntersection({3, 0}, {3, 1}, {5, 0}, {5, 1}, p));
  // A vertical line has no finite slope, so it is tried as the first line and then, with the
  // arguments swapped, as the second. Both orders must give (3, 4).
  EXPECT_TRUE(UIMath::CalculateIntersection({3, 0}, {3, 9}, {0, 4}, {8, 4}, p));
  EXPECT_EQ(p, (Vec2{3, 4}));
  EXPECT_TRUE(UIMath::CalculateIntersection({0, 4}, {8, 4}, {3, 0}, {3, 9}, p));
  EXPECT_EQ(p, (Vec2{3, 4}));
  EXPECT_TRUE(UIMath::CalculateIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, p));
  EXPECT_EQ(p, (Vec2{1, 1}));
}

TEST(TweenLines, EdgeTypesTestXFirstAfterRoundingHalvesToEven) {
  ScreenSizeGuard screen({1080, 1920});
  // This corner lies on both x = 0 and y = 1920, and the next one on both x = 1080 and y = 0. The
  // x edge is reported in each case.
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType({0, 1920}), 3);
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType({1080, 0}), 4);
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType({539.5f, 960}), 0);
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType({0.5f, 960}), 3) << "0.5 rounds to 0";
  // 1919.6 rounds to 1920, so a point slightly short of the border still counts as on it.
  EXPECT_EQ(UIAnimationHelper::GetEdgePointType({300, 1919.6f}), 1);
}

TEST(TweenLines, TheBetterEdgePointCoversTheEdgeWithTheLinesWidth) {
  UIAnimationHelper::LineInfo l;
  l.point1_widget_world = {0, 0, 0};
  l.point2_edge_world = {100, 50, 0};
  l.width = 10;
  l.edgeType = 4;
  // A slanted line with a flat end leaves a gap at the edge, so the end is pushed on along the
  // line. The slope against the edge's normal is 50 / 100, which gives 5 * 0.5 = 2.5 for half the
  // width of 10. Along the direction (0.894, 0.447) that adds (2.236, 1.118).
  Vec3 p = l.CalculateBetterEdgePoint_world();
  EXPECT_NEAR(p.x, 102.236, 0.001);
  EXPECT_NEAR(p.y, 51.118, 0.001);
  // Type 0 is no edge, so there is nothing to cover and the point comes back unchanged.
  l.edgeType = 0;
  EXPECT_EQ(l.CalculateBetterEdgePoint_world(), l.point2_edge_world);
  l.edgeType = 4;
  l.point2_edge_world = {100, 0, 0};
  EXPECT_EQ(l.CalculateBetterEdgePoint_world(), l.point2_edge_world) << "square to its edge";
}

TEST(ScreenAdapt, LengthsFollowTheScreensAspect) {
  {
    ScreenSizeGuard screen({1080, 2340});
    // The result equals 100 * (1920 / 1080) * (2340 / 1080); the integer overload gives the same
    // length without its fraction.
    EXPECT_NEAR(ScreenAdaptUtil::LengthFromHeight(100.0f), 385.185f, 0.001f);
    EXPECT_EQ(ScreenAdaptUtil::LengthFromHeight(100), 385);
  }
  {
    ScreenSizeGuard screen({2340, 1080});
    // Here the result equals 100 * (2340 / 1080) / (1920 / 1080), or 100 * 2340 / 1920.
    EXPECT_NEAR(ScreenAdaptUtil::LengthFromWidth(100.0f), 121.875f, 0.001f);
  }
  // At 1920 x 1080 both conversions have a factor of 1, so lengths pass through unchanged.
  ScreenSizeGuard screen({1920, 1080});
  EXPECT_EQ(ScreenAdaptUtil::LengthFromHeight(100.0f), 100);
  EXPECT_EQ(ScreenAdaptUtil::LengthFromWidth(100), 100);
}

TEST(UiHelper, NumbersComeOutOfStrings) {
  engine::testing::Harness h;
  EXPECT_FLOAT_EQ(Game::UI::UIHelper::GetFloat("提取123.11abc提取"), 123.11f);
  // Text that yields no single valid number gives 0, which a caller can't tell from a real zero.
  EXPECT_EQ(Game::UI::UIHelper::GetFloat("1.2.3"), 0);
  EXPECT_EQ(Game::UI::UIHelper::GetFloat("abc"), 0);
  EXPECT_EQ(Game::UI::UIHelper::GetFloat("."), 0);
  EXPECT_FLOAT_EQ(Game::UI::UIHelper::GetFloat("v7"), 7);
}

TEST(UiHelper, SpritesOfMissingOrUnknownAtlasesAreAbsent) {
  engine::testing::Harness h;
  using Type = Game::UI::UIHelper::AtlasType;
  // The cast makes a value meant to match no atlas; the lookup must answer null for it.
  EXPECT_EQ(Game::UI::UIHelper::GetSprite("lock", static_cast<Type>(7)), nullptr);
  EXPECT_EQ(Game::UI::UIHelper::GetSprite("lock"), nullptr);
  EXPECT_EQ(Game::UI::UIHelper::MapsAtlas(), nullptr);
  EXPECT_EQ(Game::UI::UIHelper::GetUnlockBG("one"), nullptr);
}

}  // namespace
