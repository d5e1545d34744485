// Textures uploaded ahead of their first draw: in the order they came, whole rows within the
// frame's budget, only once decoded, at once when drawn first.

#include "backends/sdl/upload_ahead.h"
#include "engine/log.h"
#include "offscreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdltest {
namespace {

// Feeds small pictures to an upload queue and counts the bytes each run() sends, then checks
// through the texture cache which pictures are complete. Each row has its own red value, so
// copying a texture to the software surface and reading it back shows which rows arrived. The
// queue and the draw path share one cache, so a picture can be started by one and finished by the
// other. The last tests go through the whole backend, with a picture too large for one frame's
// upload.
constexpr int kWidth = 4;
// Bytes in one row, 16 at four bytes a pixel; budgets and results below are multiples of it.
constexpr std::size_t kRow = kWidth * 4;

// A picture of `rows` rows, row r in a colour of its own.
std::shared_ptr<const engine::Sprite::Pixels> rowsPicture(int rows) {
  auto p = std::make_shared<engine::Sprite::Pixels>();
  p->width = kWidth;
  p->height = rows;
  for (int r = 0; r < rows; ++r) {
    // The red value gives the row away: 60 is row 3. It fits a byte up to row 12 (240); row 13
    // would wrap round to 4.
    for (int x = 0; x < kWidth; ++x)
      p->rgba.insert(p->rgba.end(), {std::uint8_t(r * 20), 0, 0, 255});
  }
  return p;
}

// A texture whose decoding has not run yet: it runs on the first pixels() call.
std::shared_ptr<const engine::Sprite::Source> undecoded(int rows) {
  return std::make_shared<engine::Sprite::Source>(kWidth, rows, 0,
                                                  [rows] { return rowsPicture(rows); });
}

// Built from finished pixels, so it can be uploaded on the first run().
std::shared_ptr<const engine::Sprite::Source> decoded(int rows) {
  return std::make_shared<engine::Sprite::Source>(rowsPicture(rows));
}

class UploadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    ASSERT_TRUE(surface_) << SDL_GetError();
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }
  // Asking for pixels() decodes a source that has not been decoded yet, so check decoded() before
  // calling this.
  bool resident(const std::shared_ptr<const engine::Sprite::Source>& s) {
    return textures_.resident(s->pixels());
  }
  // Row r of the surface after the whole texture is copied onto it.
  std::vector<int> redOfEachRow(SDL_Texture* texture, int rows) {
    // Without blending the copy replaces what an earlier one left on the surface.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect area{0, 0, kWidth, rows};
    EXPECT_EQ(SDL_RenderCopy(renderer_.get(), texture, nullptr, &area), 0) << SDL_GetError();
    // SDL may hold drawing commands back; presenting carries them out before the pixels are read.
    SDL_RenderPresent(renderer_.get());
    std::vector<int> red;
    for (int r = 0; r < rows; ++r) {
      // The first byte of a row is the red of its first pixel. Rows are pitch bytes apart, which
      // may be more than the width needs.
      red.push_back(static_cast<const std::uint8_t*>(surface_->pixels)[r * surface_->pitch]);
    }
    return red;
  }

  // Members are destroyed in reverse order: the cache's textures go before their renderer, and the
  // renderer before the surface it draws on.
  engine::sdl::SurfacePtr surface_{
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, 16, 32, SDL_PIXELFORMAT_RGBA32)};
  engine::sdl::RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
  engine::sdl::TextureCache textures_{renderer_.get()};
};

TEST_F(UploadAheadTest, UploadsInOrderWholeRowsWithinTheBudgetOfEachFrame) {
  // The budget is 56 bytes, three and a half rows. Only whole rows go up, so a frame sends 48 and
  // the rest is left unused.
  engine::sdl::UploadAhead uploads(textures_, 3 * kRow + kRow / 2);
  const auto tall = decoded(8), shortOne = decoded(2);
  uploads.add(std::vector{tall, shortOne});

  EXPECT_EQ(uploads.run(), 3 * kRow);
  EXPECT_EQ(uploads.run(), 3 * kRow);
  // Six of its eight rows are up; a texture counts as resident only with its last row.
  EXPECT_FALSE(resident(tall));
  EXPECT_EQ(uploads.run(), 3 * kRow) << "the tall one's last two rows, then one of the next";
  EXPECT_TRUE(resident(tall));
  EXPECT_FALSE(resident(shortOne));
  EXPECT_EQ(uploads.run(), kRow);
  EXPECT_TRUE(resident(shortOne));
  EXPECT_EQ(uploads.waiting(), 0u);
  EXPECT_EQ(uploads.run(), 0u);

  std::vector<int> expected;
  for (int r = 0; r < 8; ++r) expected.push_back(r * 20);
  EXPECT_EQ(redOfEachRow(textures_.textureFor(tall->pixels()), 8), expected)
      << "the rows uploaded in three frames make the whole picture";
}

TEST_F(UploadAheadTest, ATextureStillDecodingWaitsForALaterFrameWithoutHoldingBackTheRest) {
  // Room for far more than both pictures, so only the missing decode can keep one waiting.
  engine::sdl::UploadAhead uploads(textures_, 100 * kRow);
  const auto decoding = undecoded(2), ready = decoded(2);
  uploads.add(std::vector{decoding, ready});

  EXPECT_EQ(uploads.run(), 2 * kRow);
  EXPECT_FALSE(decoding->decoded()) << "nothing here decodes or waits for a decode";
  EXPECT_TRUE(resident(ready));
  EXPECT_EQ(uploads.waiting(), 1u);

  decoding->pixels();  // the worker's decode finishes
  EXPECT_EQ(uploads.run(), 2 * kRow);
  EXPECT_TRUE(resident(decoding));
  EXPECT_EQ(uploads.waiting(), 0u);
}

TEST_F(UploadAheadTest, ATextureDrawnBeforeItsTurnIsUploadedWholeThereAndLeavesTheQueue) {
  engine::sdl::UploadAhead uploads(textures_, 2 * kRow);
  const auto picture = decoded(6);
  uploads.add(std::vector{picture});
  EXPECT_EQ(uploads.run(), 2 * kRow);

  // Two of the six rows are already up; this call has to add the other four before the texture can
  // be drawn.
  SDL_Texture* texture = textures_.textureFor(picture->pixels());
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(resident(picture));
  EXPECT_EQ(redOfEachRow(texture, 6), (std::vector<int>{0, 20, 40, 60, 80, 100}));
  // The picture is complete by now, so its entry is dropped without sending a byte.
  EXPECT_EQ(uploads.run(), 0u);
  EXPECT_EQ(uploads.waiting(), 0u);
  EXPECT_EQ(textures_.textureFor(picture->pixels()), texture) << "one texture throughout";
}

TEST_F(UploadAheadTest, ASpriteGoneBeforeItsTurnIsNeitherKeptNorUploaded) {
  engine::sdl::UploadAhead uploads(textures_, 100 * kRow);
  auto gone = decoded(2);
  std::weak_ptr<const engine::Sprite::Source> watch = gone;
  // The temporary vector is gone at the end of this statement, so after the reset below only the
  // queue could still own the source.
  uploads.add(std::vector{gone});
  gone.reset();
  EXPECT_TRUE(watch.expired()) << "the queue does not keep it alive";
  EXPECT_EQ(uploads.run(), 0u);
  EXPECT_EQ(uploads.waiting(), 0u);
  EXPECT_EQ(textures_.size(), 0);
}

TEST_F(UploadAheadTest, ADamagedOrUnusablePictureLeavesTheQueueAndIsReportedOnce) {
  engine::LogCapture log;
  engine::sdl::UploadAhead uploads(textures_, 100 * kRow);
  const auto damaged =
      std::make_shared<engine::Sprite::Source>(kWidth, 2, 0, [] { return nullptr; });
  auto wrongSize = std::make_shared<engine::Sprite::Pixels>(*rowsPicture(2));
  // Two rows need 32 bytes and 31 are left, so the pixels no longer match their size.
  wrongSize->rgba.pop_back();
  const auto unusable = std::make_shared<engine::Sprite::Source>(wrongSize);
  // Runs the decode that yields nothing. Without it the source would count as still decoding and
  // stay in the queue.
  damaged->pixels();
  // The type is spelled out because make_shared gave pointers to non-const sources, and deduction
  // would make a different vector type.
  uploads.add(std::vector<std::shared_ptr<const engine::Sprite::Source>>{damaged, unusable});
  EXPECT_EQ(uploads.run(), 0u);
  EXPECT_EQ(uploads.waiting(), 0u);
  EXPECT_EQ(textures_.textureFor(unusable->pixels()), nullptr);
  // The unusable picture was tried by run() and again by textureFor, yet warned once; the damaged
  // one adds no warning here.
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

// A picture of 4 MiB, red over green, decoded when first asked for (as a loaded sprite is),
// and a frame drawing it over the whole design screen. Uploaded ahead, it takes two frames.
struct TallPicture {
  // The sprite in frame() and the list of coming textures share this source, so both lead to the
  // same pixels and the same texture.
  std::shared_ptr<const engine::Sprite::Source> source =
      std::make_shared<engine::Sprite::Source>(512, 2048, 0, [] {
        auto p = std::make_shared<engine::Sprite::Pixels>();
        p->width = 512;
        p->height = 2048;
        for (int y = 0; y < p->height; ++y) {
          const std::uint8_t red = y < 1024 ? 255 : 0;
          for (int x = 0; x < p->width; ++x) {
            p->rgba.insert(p->rgba.end(), {red, std::uint8_t(255 - red), 0, 255});
          }
        }
        return p;
      });
  engine::DrawList frame() const {
    engine::DrawList list;
    list.items.push_back(
        quad(0, 0, 1080, 1920, {1, 1, 1, 1},
             std::make_shared<const engine::Sprite>("tall", "tall", source,
                                                    engine::Sprite::Region{0, 0, 512, 2048})));
    return list;
  }
};

using ComingTexturesOnScreen = Screen;

// The frames after a texture came upload it a part at a time; drawn halfway, it shows whole.
TEST_F(ComingTexturesOnScreen, ATextureUploadedOverFramesShowsWhole) {
  TallPicture tall;
  engine::DrawList coming;
  coming.comingTextures = {tall.source};
  show(coming);
  EXPECT_FALSE(tall.source->decoded()) << "presenting does not decode";
  // Decoded only now, so the first frame had nothing to upload. The empty frame after this sends a
  // part, and drawing the picture has to complete it.
  tall.source->pixels();
  show({});
  const auto shot = show(tall.frame());
  // Design y grows upwards, so 1800 is near the top, where the picture's first, red rows are.
  EXPECT_TRUE(near(at(shot, 540, 1800), kRed)) << "the top";
  EXPECT_TRUE(near(at(shot, 540, 100), kGreen)) << "the bottom";
  EXPECT_TRUE(log().lines(engine::LogLevel::Warning).empty());
}

TEST_F(ComingTexturesOnScreen, APreparedTextureIsDecodedAndDrawsAsAnyOther) {
  TallPicture tall;
  engine::DrawList first = tall.frame();
  first.comingTextures = {tall.source};
  // Unlike show() in the test above, prepare() does decode.
  backend().prepare(first);
  EXPECT_TRUE(tall.source->decoded()) << "what the first frame shows is ready before it";
  const auto shot = show(tall.frame());
  EXPECT_TRUE(near(at(shot, 540, 1800), kRed));
  EXPECT_TRUE(near(at(shot, 540, 100), kGreen));
}

}  // namespace
}  // namespace sdltest
