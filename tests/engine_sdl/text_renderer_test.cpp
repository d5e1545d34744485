// Text pictures: made once per text, size, weight, wrap width and alignment, kept while shown,
// and packed onto shared atlas pages that draw as the pictures of their own did.

#include "backends/sdl/text_renderer.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sdltest {
namespace {

using engine::sdl::FontLibrary;
using engine::sdl::GeometryBatch;
using engine::sdl::Letterbox;
using engine::sdl::TextAtlasLimits;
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

// A software canvas of 540 x 960 pixels showing the design screen at half its size, with a
// text renderer whose atlas has the limits given.
struct Canvas {
  explicit Canvas(FontLibrary& fonts, TextAtlasLimits limits = {})
      : texts(renderer.get(), fonts, limits) {}

  void frame(const std::vector<engine::DrawText>& items) {
    SDL_SetRenderDrawColor(renderer.get(), 20, 30, 40, 255);
    SDL_RenderClear(renderer.get());
    for (const auto& t : items) texts.draw(t, box, batch);
    batch.flush();
    texts.endFrame();
  }
  // The largest difference of one channel of one pixel from the other canvas.
  int differenceFrom(const Canvas& other) const {
    const auto* a = static_cast<const std::uint8_t*>(surface->pixels);
    const auto* b = static_cast<const std::uint8_t*>(other.surface->pixels);
    int most = 0;
    for (int i = 0; i < surface->pitch * surface->h; ++i)
      most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  }
  int inkPixels() const {
    int ink = 0;
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    for (int i = 0; i < surface->w * surface->h; ++i) ink += p[i * 4] > 100 ? 1 : 0;
    return ink;
  }

  engine::sdl::SurfacePtr surface{
      SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)};
  engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  Letterbox box = Letterbox::fit(540, 960, 1080, 1920);
  TextRenderer texts;
  GeometryBatch batch{renderer.get()};
};

// A text in a box of the design screen, its bottom left corner at (x, y).
engine::DrawText at(std::string content, float x, float y, float width = 500, float height = 90) {
  engine::DrawText t;
  t.text = std::move(content);
  t.fontSize = 40;
  t.width = width;
  t.height = height;
  t.corners[0] = {x, y};
  t.corners[1] = {x + width, y};
  t.corners[2] = {x + width, y + height};
  t.corners[3] = {x, y + height};
  return t;
}

// A screen of texts as the game shows them: every script, tints, alignments, wrapped lines,
// bold, boxes at fractions of a pixel, a mirrored one and a turned one.
std::vector<engine::DrawText> screenOfTexts() {
  std::vector<engine::DrawText> texts;
  const char* lines[] = {"Find the difference",
                         "Tìm điểm khác nhau",
                         "Найдите отличие",
                         "找出两张图片的不同之处",
                         "找出兩張圖片的不同之處",
                         "2枚の絵の違いを見つけよう",
                         "두 그림에서 다른 곳을 찾으세요",
                         "หาจุดต่างระหว่างภาพสองภาพ",
                         "3/10",
                         "Level 12"};
  float y = 1800;
  int i = 0;
  for (const char* line : lines) {
    auto t = at(line, 20.25f + float(i % 3) * 0.5f, y -= 120);
    t.color = {1, 0.9f - 0.05f * float(i), 0.3f + 0.07f * float(i), i % 4 == 3 ? 0.6f : 1};
    t.align = static_cast<engine::TextAlign>(i % 9);
    t.bold = i % 5 == 4;
    texts.push_back(t);
    ++i;
  }
  auto wrapped = at("Find the difference between the two pictures before the time runs out", 560,
                    1000, 480, 400);
  wrapped.fontSize = 36;
  texts.push_back(wrapped);
  auto mirrored = at("Mirrored", 560, 700, 400, 100);
  std::swap(mirrored.corners[0], mirrored.corners[1]);
  std::swap(mirrored.corners[2], mirrored.corners[3]);
  texts.push_back(mirrored);
  auto turned = at("Turned", 600, 300, 300, 100);
  for (auto& c : turned.corners) c = {c.x + (c.y - 300) * 0.3f, c.y - (c.x - 600) * 0.3f};
  texts.push_back(turned);
  return texts;
}

// `count` short texts ("C0", "C1"... for the prefix "C"), in two columns down the screen.
std::vector<engine::DrawText> smallTexts(const std::string& prefix, int count) {
  std::vector<engine::DrawText> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back(
        at(prefix + std::to_string(i), 50.0f + 500 * float(i % 2), 100.0f + 150 * float(i / 2)));
  }
  return texts;
}

class TextAtlasPages : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::setStderrEnabled(false); }

  // How far the canvas is from showing the texts from textures of their own, as before pages
  // (pages of one pixel hold nothing).
  int differenceFromOwnTextures(const Canvas& canvas, const std::vector<engine::DrawText>& texts) {
    Canvas own(fonts_, {1, 1});
    own.frame(texts);
    return canvas.differenceFrom(own);
  }

  FontLibrary fonts_;
};

TEST_F(TextAtlasPages, TheTextsOfAFrameDrawFromOnePageInOneCall) {
  Canvas canvas(fonts_);
  const auto texts = screenOfTexts();
  canvas.frame(texts);
  EXPECT_EQ(canvas.batch.drawCalls(), 1);
  EXPECT_EQ(canvas.texts.pageCount(), 1);
  EXPECT_EQ(canvas.texts.ownTextureCount(), 0);
  EXPECT_EQ(canvas.texts.cachedCount(), int(texts.size()));
  canvas.frame(texts);
  EXPECT_EQ(canvas.batch.drawCalls(), 2) << "the next frame draws from the same page";
  EXPECT_EQ(canvas.texts.cachedCount(), int(texts.size()));
}

TEST_F(TextAtlasPages, TextsPreparedBeforeTheFrameDrawAsTheyWouldWithout) {
  Canvas prepared(fonts_);
  Canvas plain(fonts_);
  const auto texts = screenOfTexts();
  for (const auto& t : texts) prepared.texts.prepare(t, prepared.box);
  EXPECT_EQ(prepared.texts.cachedCount(), int(texts.size()));
  prepared.frame(texts);
  plain.frame(texts);
  EXPECT_EQ(prepared.texts.cachedCount(), int(texts.size()));
  EXPECT_EQ(prepared.batch.drawCalls(), 1);
  EXPECT_EQ(prepared.differenceFrom(plain), 0);
}

TEST_F(TextAtlasPages, TextsOnAPageLookExactlyAsOnTexturesOfTheirOwn) {
  // Pages of one pixel hold nothing: every text gets a texture of its own, as before pages.
  Canvas own(fonts_, {1, 1});
  Canvas paged(fonts_);
  const auto texts = screenOfTexts();
  own.frame(texts);
  paged.frame(texts);
  ASSERT_EQ(own.texts.ownTextureCount(), int(texts.size()));
  ASSERT_EQ(paged.texts.ownTextureCount(), 0);
  EXPECT_GT(paged.inkPixels(), 5000);
  // SDL's software renderer blends a mirrored copy of part of a texture a level or two apart
  // from one of a whole texture; everything else is the same to the bit.
  EXPECT_LE(paged.differenceFrom(own), 2);
  // Each text drawn alone from a page looks as it does among the others.
  for (const auto& t : texts) {
    Canvas alone(fonts_, {1, 1});
    alone.frame({t});
    paged.frame({t});
    const bool mirrored = t.corners[1].x < t.corners[0].x;
    EXPECT_LE(paged.differenceFrom(alone), mirrored ? 2 : 0) << t.text;
  }
}

TEST_F(TextAtlasPages, ATextTooBigForAPageHasATextureOfItsOwn) {
  Canvas canvas(fonts_, {64, 4});
  auto big = at("Big", 100, 1000, 800, 300);
  big.fontSize = 200;
  const std::vector<engine::DrawText> texts = {at("1", 100, 100, 40, 40), big,
                                               at("2", 200, 100, 40, 40)};
  canvas.frame(texts);
  EXPECT_EQ(canvas.texts.ownTextureCount(), 1);
  EXPECT_EQ(canvas.texts.pageCount(), 1);
  EXPECT_EQ(canvas.batch.drawCalls(), 3) << "the big text is drawn between the small ones";
  EXPECT_EQ(differenceFromOwnTextures(canvas, texts), 0);
}

TEST_F(TextAtlasPages, GoneTextsMakeRoomAndAFrameOfMoreThanThePagesHoldIsStillDrawn) {
  // One page of 64 pixels holds three of these texts at half scale, one above the other.
  const TextAtlasLimits tiny{64, 1};
  Canvas canvas(fonts_, tiny);
  std::vector<engine::DrawText> first, second;
  for (int i = 0; i < 3; ++i)
    first.push_back(at("Old " + std::to_string(i), 50, 100.0f + 150.0f * float(i)));
  for (int i = 0; i < 3; ++i)
    second.push_back(at("New " + std::to_string(i), 50, 100.0f + 150.0f * float(i)));
  canvas.frame(first);
  ASSERT_EQ(canvas.texts.ownTextureCount(), 0);
  canvas.frame({});
  canvas.frame(second);
  EXPECT_EQ(canvas.texts.ownTextureCount(), 0) << "the texts gone since last frame made room";
  EXPECT_EQ(canvas.texts.cachedCount(), int(second.size()));

  const auto crowd = smallTexts("C", 12);
  // The texts on screen keep their places: the rest have textures of their own, made once.
  Canvas alone(fonts_, {1, 1});
  int ownTextures = 0;
  canvas.frame({});
  for (int frame = 0; frame < 3; ++frame) {
    canvas.frame(crowd);
    alone.frame(crowd);
    if (frame == 0) ownTextures = canvas.texts.ownTextureCount();
    EXPECT_EQ(canvas.texts.ownTextureCount(), ownTextures) << "frame " << frame;
    EXPECT_EQ(canvas.differenceFrom(alone), 0) << "frame " << frame;
  }
  EXPECT_GT(ownTextures, 0);
  EXPECT_LT(ownTextures, int(crowd.size()));
  EXPECT_EQ(canvas.texts.cachedCount(), int(crowd.size()));
  EXPECT_EQ(canvas.texts.pageCount(), 1);
}

TEST_F(TextAtlasPages, PagesLeftEmptyAreLetGoButTheFirst) {
  Canvas canvas(fonts_, {64, 8});
  const auto many = smallTexts("", 24);
  canvas.frame(many);
  EXPECT_GT(canvas.texts.pageCount(), 1);
  EXPECT_EQ(canvas.texts.ownTextureCount(), 0);
  for (int i = 0; i < 130; ++i) canvas.frame({many.front()});
  EXPECT_EQ(canvas.texts.cachedCount(), 1);
  EXPECT_EQ(canvas.texts.pageCount(), 1);
  canvas.frame({});
  for (int i = 0; i < 130; ++i) canvas.frame({});
  EXPECT_EQ(canvas.texts.cachedCount(), 0);
  EXPECT_EQ(canvas.texts.pageCount(), 1) << "the first page stays for the next text";
}

TEST_F(TextAtlasPages, AMostlyFreePageGivesItsTextsToTheOthersAndIsLetGo) {
  Canvas canvas(fonts_, {64, 8});
  const auto many = smallTexts("", 24);
  canvas.frame(many);
  ASSERT_GT(canvas.texts.pageCount(), 2);
  // The first and the last text stay: the others go, and the last one's page would hold it
  // alone.
  const std::vector<engine::DrawText> kept = {many.front(), many.back()};
  for (int i = 0; i < 200; ++i) canvas.frame(kept);
  EXPECT_EQ(canvas.texts.cachedCount(), 2);
  EXPECT_EQ(canvas.texts.pageCount(), 1);
  EXPECT_EQ(differenceFromOwnTextures(canvas, kept), 0);
}

TEST_F(TextAtlasPages, TextsWithTexturesOfTheirOwnMoveOntoAPageOnceThereIsRoom) {
  Canvas canvas(fonts_, {64, 1});
  const auto crowd = smallTexts("C", 12);
  canvas.frame(crowd);
  ASSERT_GT(canvas.texts.ownTextureCount(), 0);
  // The last texts drawn are the ones that found no room; the first ones go.
  const std::vector<engine::DrawText> rest(crowd.end() - 4, crowd.end());
  for (int i = 0; i < 200; ++i) canvas.frame(rest);
  EXPECT_EQ(canvas.texts.cachedCount(), 4);
  EXPECT_EQ(canvas.texts.ownTextureCount(), 0);
  EXPECT_EQ(differenceFromOwnTextures(canvas, rest), 0);
}

}  // namespace
}  // namespace sdltest
