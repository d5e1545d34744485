// Text pictures: made once per text, size, weight, wrap width and alignment, kept while shown.

#include "engine/backend/sdl/text_renderer.h"
#include "engine/log.h"

#include <gtest/gtest.h>

namespace sdltest {
namespace {

using engine::sdl::FontLibrary;
using engine::sdl::GeometryBatch;
using engine::sdl::Letterbox;
using engine::sdl::TextRenderer;

engine::DrawText box(std::string text) {
  engine::DrawText t;
  t.text = std::move(text);
  t.width = 800;
  t.height = 200;
  t.corners[0] = {100, 100};
  t.corners[1] = {900, 100};
  t.corners[2] = {900, 300};
  t.corners[3] = {100, 300};
  return t;
}

class TextPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }

  // Draws the texts as one frame.
  void frame(std::initializer_list<engine::DrawText> texts) {
    for (const auto& t : texts) texts_.draw(t, box_, batch_);
    batch_.flush();
    texts_.endFrame();
  }

  engine::sdl::SurfacePtr surface_{
      SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32)};
  engine::sdl::RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
  Letterbox box_ = Letterbox::fit(270, 480, 1080, 1920);
  FontLibrary fonts_;
  TextRenderer texts_{renderer_.get(), fonts_};
  GeometryBatch batch_{renderer_.get()};
};

TEST_F(TextPictures, AnUnchangedTextIsRenderedOnceWhateverItsColour) {
  auto red = box("Score 10");
  red.color = {1, 0, 0, 1};
  frame({box("Score 10")});
  frame({red});
  EXPECT_EQ(texts_.cachedCount(), 1);

  auto bigger = box("Score 10");
  bigger.fontSize = 48;
  auto bold = box("Score 10");
  bold.bold = true;
  auto narrower = box("Score 10");
  narrower.width = 400;
  frame({box("Score 10"), bigger, bold, narrower, box("Score 11")});
  EXPECT_EQ(texts_.cachedCount(), 5);
}

TEST_F(TextPictures, TextsNoLongerShownAreDroppedAfterAWhile) {
  frame({box("Get ready"), box("3")});
  for (int i = 0; i < 200; ++i) frame({box("3")});
  EXPECT_EQ(texts_.cachedCount(), 1);
  frame({});
  EXPECT_EQ(texts_.cachedCount(), 1) << "a text hidden for a frame keeps its picture";
}

}  // namespace
}  // namespace sdltest
