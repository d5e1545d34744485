// Sprite textures: one per picture, shared by an atlas's sprites, gone with their pixels.

#include "backends/sdl/texture_cache.h"
#include "engine/decoders.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "offscreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace sdltest {
namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    ASSERT_TRUE(surface_) << SDL_GetError();
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }

  engine::sdl::SurfacePtr surface_{
      SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)};
  engine::sdl::RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
  engine::sdl::TextureCache cache_{renderer_.get()};
};

TEST_F(TextureCacheTest, OnePictureMakesOneTextureUntilItsPixelsGo) {
  auto atlas = pixels(2, 1, {{255, 0, 0}, {0, 255, 0}});
  auto other = pixels(1, 1, {{0, 0, 255}});
  SDL_Texture* first = cache_.textureFor(atlas);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache_.textureFor(atlas), first);
  EXPECT_NE(cache_.textureFor(other), first);
  EXPECT_EQ(cache_.size(), 2);

  atlas.reset();
  cache_.dropUnused();
  EXPECT_EQ(cache_.size(), 1);
  EXPECT_NE(cache_.textureFor(other), nullptr);
}

// New pixels may be allocated where old ones were; they must not be shown with the old
// pixels' texture.
TEST_F(TextureCacheTest, NewPixelsAtAnOldAddressGetTheirOwnTexture) {
  auto storage = std::make_shared<engine::Sprite::Pixels>(*pixels(1, 1, {{255, 0, 0}}));
  // Two owners of the same address, one after the other, as after a free and a new load.
  auto ownerAt = [&] {
    return std::shared_ptr<const engine::Sprite::Pixels>(storage.get(), [keep = storage](auto*) {});
  };
  auto old = ownerAt();
  cache_.textureFor(old);
  old.reset();
  storage->rgba = {0, 255, 0, 255};
  auto current = ownerAt();

  SDL_Texture* texture = cache_.textureFor(current);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr), 0) << SDL_GetError();
  SDL_RenderPresent(renderer_.get());
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels);
  EXPECT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{0, 255, 0}));
}

TEST_F(TextureCacheTest, PixelsThatDoNotMatchTheirSizeAreReportedOnce) {
  engine::LogCapture log;
  auto broken = std::make_shared<engine::Sprite::Pixels>();
  broken->width = 3;
  broken->height = 2;
  broken->rgba.resize(3 * 2 * 4 - 1);
  EXPECT_EQ(cache_.textureFor(broken), nullptr);
  EXPECT_EQ(cache_.textureFor(broken), nullptr);
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(cache_.textureFor(nullptr), nullptr);
}

// A sprite the resource store releases takes its texture with it at the next frame's end,
// and a sprite still kept keeps its texture.
TEST_F(TextureCacheTest, ASpriteTheStoreReleasesLosesItsTexture) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("picpuzzle-texture-cache-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  engine::Sprite::Pixels::Bytes rgba(4 * 4 * 4, 128);
  auto png = engine::encodePng(4, 4, rgba, error);
  ASSERT_TRUE(png) << error;
  ASSERT_TRUE(engine::files::writeAtomically(folder / "tile.png", *png, &error)) << error;
  engine::Resources store({folder});
  ASSERT_NE(cache_.textureFor(store.load<engine::Sprite>("tile")->texture()), nullptr);
  cache_.dropUnused();
  EXPECT_EQ(cache_.size(), 1) << "the store keeps the unused sprite within its budget";

  store.setCacheBudget(0);
  cache_.dropUnused();
  EXPECT_EQ(cache_.size(), 0) << "released, its texture goes too";
  auto again = store.load<engine::Sprite>("tile");
  ASSERT_NE(cache_.textureFor(again->texture()), nullptr);
  EXPECT_EQ(cache_.size(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sdltest
