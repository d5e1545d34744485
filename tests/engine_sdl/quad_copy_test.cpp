/*
 * Checks when a textured quad can be drawn as a plain rectangle copy with a flip. A helper builds
 * four vertices in a fixed corner order, uprightCopy turns them and the texture size into a
 * target, a source and a flip, or into nothing, and the tests compare these with worked values.
 */
#include "backends/sdl/quad_copy.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::uprightCopy;

// A quad's vertices in quadVertices' order (bottom-left, bottom-right, top-right, top-left).
std::array<SDL_Vertex, 4> quad(SDL_FPoint bl, SDL_FPoint br, SDL_FPoint tr, SDL_FPoint tl,
                               engine::sdl::UvRect uv = {}) {
  const SDL_Color white{255, 255, 255, 255};
  return {SDL_Vertex{bl, white, {uv.left, uv.bottom}}, SDL_Vertex{br, white, {uv.right, uv.bottom}},
          SDL_Vertex{tr, white, {uv.right, uv.top}}, SDL_Vertex{tl, white, {uv.left, uv.top}}};
}

TEST(QuadCopy, UprightQuadsBecomeCopiesWithTheirFlipsAndTurnedOnesDoNot) {
  struct Case {
    const char* what;
    std::array<SDL_Vertex, 4> vertices;
    bool copied;
    SDL_RendererFlip flip;
  };
  // The first three rows cover the same box, x 10 to 40 and y 20 to 50, so they share one target
  // and differ by flip. The quarter turn fills that box too, but its bottom edge runs vertically,
  // which a flip cannot express.
  const Case cases[] = {
      {"upright", quad({10, 50}, {40, 50}, {40, 20}, {10, 20}), true, SDL_FLIP_NONE},
      {"mirrored", quad({40, 50}, {10, 50}, {10, 20}, {40, 20}), true, SDL_FLIP_HORIZONTAL},
      {"upside down", quad({10, 20}, {40, 20}, {40, 50}, {10, 50}), true, SDL_FLIP_VERTICAL},
      {"turned", quad({10, 50}, {40, 45}, {45, 15}, {15, 20}), false, SDL_FLIP_NONE},
      {"a quarter turn", quad({10, 20}, {10, 50}, {40, 50}, {40, 20}), false, SDL_FLIP_NONE},
      {"no area", quad({10, 50}, {10, 50}, {10, 20}, {10, 20}), false, SDL_FLIP_NONE},
  };
  for (const auto& c : cases) {
    auto copy = uprightCopy(c.vertices, 64, 64);
    ASSERT_EQ(copy.has_value(), c.copied) << c.what;
    if (!copy) continue;
    EXPECT_EQ(copy->flip, c.flip) << c.what;
    EXPECT_FLOAT_EQ(copy->target.x, 10) << c.what;
    EXPECT_FLOAT_EQ(copy->target.y, 20) << c.what;
    EXPECT_FLOAT_EQ(copy->target.w, 30) << c.what;
    EXPECT_FLOAT_EQ(copy->target.h, 30) << c.what;
  }
}

// u spans 0.25 to 0.75 of 64 pixels and v 0.5 to 1.0 of 32, giving x 16, width 32, y 16 and height
// 16.
TEST(QuadCopy, TheSourceIsTheSpritesRegionOfItsTexture) {
  auto copy =
      uprightCopy(quad({0, 16}, {16, 16}, {16, 0}, {0, 0}, {0.25f, 0.5f, 0.75f, 1.0f}), 64, 32);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->source.x, 16);
  EXPECT_EQ(copy->source.y, 16);
  EXPECT_EQ(copy->source.w, 32);
  EXPECT_EQ(copy->source.h, 16);
}

}  // namespace
