// A window nobody can see is refused unless it was asked for.

#include "backends/sdl/video_driver.h"

#include <gtest/gtest.h>

namespace sdltest {
namespace {

using engine::sdl::isUnrequestedInvisibleDriver;

TEST(VideoDriver, InvisibleDriversCountOnlyWhenRequested) {
  EXPECT_TRUE(isUnrequestedInvisibleDriver("offscreen", ""));
  EXPECT_TRUE(isUnrequestedInvisibleDriver("dummy", "x11"));
  EXPECT_TRUE(isUnrequestedInvisibleDriver("offscreen", "offscreenx"));
  EXPECT_FALSE(isUnrequestedInvisibleDriver("offscreen", "offscreen"));
  EXPECT_FALSE(isUnrequestedInvisibleDriver("offscreen", "x11,offscreen"));
  EXPECT_FALSE(isUnrequestedInvisibleDriver("x11", ""));
  EXPECT_FALSE(isUnrequestedInvisibleDriver("wayland", "x11"));
}

}  // namespace
}  // namespace sdltest
