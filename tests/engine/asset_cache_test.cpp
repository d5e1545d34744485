// The resource store's cache of decoded assets: what is in use stays, what is not goes least
// recently loaded first once the cache holds more than its budget, and comes back on its next
// load with the same content.

#include "engine/decoders.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using AssetCache = StoreFixture;

std::string pngOf(int width, int height, std::uint8_t value) {
  std::string error;
  engine::Sprite::Pixels::Bytes rgba(std::size_t(width) * std::size_t(height) * 4, value);
  auto png = engine::encodePng(width, height, rgba, error);
  EXPECT_TRUE(png) << error;
  return png ? std::string(png->begin(), png->end()) : std::string();
}

// Text assets of 100 bytes, loaded in order (each load unheld at once) under a budget; which
// of them the cache still has afterwards.
TEST_F(AssetCache, UnusedAssetsGoLeastRecentlyLoadedFirstOnceOverBudget) {
  struct Case {
    const char* name;
    std::size_t budget;
    std::vector<std::string> loads;
    std::vector<std::string> kept;
  };
  // The budget is kept at each load that reads a file, the asset loaded then being in use by
  // whoever asked for it.
  const std::vector<Case> cases{
      {"all within the budget", 1000, {"a", "b", "c"}, {"a", "b", "c"}},
      {"the oldest goes first", 250, {"a", "b", "c", "d"}, {"b", "c", "d"}},
      {"a load makes it recent again", 250, {"a", "b", "a", "c", "d"}, {"a", "c", "d"}},
      {"as many go as the budget needs", 150, {"a", "b", "c", "d"}, {"c", "d"}},
      {"a budget of nothing keeps only the asset being loaded", 0, {"a", "b"}, {"b"}},
  };
  for (const char* name : {"a", "b", "c", "d"})
    write(std::string(name) + ".txt", std::string(100, *name));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().clearCache();
    store().setCacheBudget(c.budget);
    std::map<std::string, std::weak_ptr<const engine::Asset>> first;
    for (const auto& path : c.loads) {
      auto asset = store().load<engine::TextAsset>(path);
      ASSERT_NE(asset, nullptr);
      first.try_emplace(path, asset);
    }
    std::vector<std::string> kept;
    for (const auto& [path, weak] : first) {
      if (!weak.expired()) kept.push_back(path);
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(store().cache().heldBytes(), 100 * c.kept.size());
    EXPECT_LE(store().cache().unusedBytes(), c.budget + 100)
        << "within the budget but for the asset loaded last, in use as it was added";
  }
}

// Whatever still uses an asset keeps it, over any budget: the next load gives the same one.
TEST_F(AssetCache, AnAssetInUseIsNeverReleased) {
  write("held.txt", std::string(100, 'h'));
  write("other.txt", std::string(100, 'o'));
  store().setCacheBudget(0);
  auto held = store().load<engine::TextAsset>("held");
  store().load<engine::TextAsset>("other");
  store().setCacheBudget(0);
  EXPECT_EQ(store().load<engine::TextAsset>("held"), held);
  EXPECT_EQ(store().cache().heldBytes(), 100u) << "only what is in use";
}

// The budget bounds what nothing uses: an asset in use, however large, leaves room for it.
TEST_F(AssetCache, WhatIsInUseDoesNotCountAgainstTheBudget) {
  write("large.txt", std::string(1000, 'l'));
  write("a.txt", std::string(100, 'a'));
  write("b.txt", std::string(100, 'b'));
  store().setCacheBudget(250);
  auto large = store().load<engine::TextAsset>("large");
  std::weak_ptr<const engine::Asset> a = store().load<engine::TextAsset>("a");
  std::weak_ptr<const engine::Asset> b = store().load<engine::TextAsset>("b");
  store().setCacheBudget(250);
  EXPECT_FALSE(a.expired());
  EXPECT_FALSE(b.expired());
  EXPECT_EQ(store().cache().unusedBytes(), 200u);
  EXPECT_EQ(store().cache().heldBytes(), 1200u);
}

// A template holds the sprites it uses: they stay while it is kept, and go after it.
TEST_F(AssetCache, ATemplateKeepsItsSpritesUntilItGoes) {
  write("Pics/tile.png", pngOf(4, 4, 9));
  write("Prefab/tile.template.json",
        R"({"object": {"name": "tile", "components": [
            {"type": "Image", "fields": {"sprite": "Pics/tile"}}]}})");
  auto tile = store().load<engine::Template>("Prefab/tile");
  ASSERT_NE(tile, nullptr);
  std::weak_ptr<const engine::Asset> sprite = store().load<engine::Sprite>("Pics/tile");
  store().setCacheBudget(0);
  EXPECT_FALSE(sprite.expired()) << "the template uses it";
  std::weak_ptr<const engine::Asset> templ = tile;
  tile.reset();
  store().setCacheBudget(0);
  EXPECT_TRUE(templ.expired());
  EXPECT_TRUE(sprite.expired()) << "released with the template that used it";
}

// A released asset is read and decoded again: a new object with the same content.
TEST_F(AssetCache, AReleasedAssetLoadsAgainWithTheSameContent) {
  write("Pics/red.png", pngOf(8, 2, 77));
  write("note.txt", "the same words");
  std::weak_ptr<const engine::Asset> firstSprite, firstNote;
  engine::Sprite::Pixels::Bytes pixels;
  {
    auto sprite = store().load<engine::Sprite>("Pics/red");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    pixels = sprite->texture()->rgba;
    firstSprite = sprite;
    firstNote = store().load<engine::TextAsset>("note");
  }
  store().setCacheBudget(0);
  EXPECT_TRUE(firstSprite.expired());
  EXPECT_TRUE(firstNote.expired());
  store().setCacheBudget(engine::AssetCache::kDefaultBudget);
  auto sprite = store().load<engine::Sprite>("Pics/red");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 8);
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->texture()->rgba, pixels);
  auto note = store().load<engine::TextAsset>("note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "the same words");
}

// A missing asset's answer is kept whatever the budget, so it is reported once.
TEST_F(AssetCache, AMissingAssetIsStillReportedOnce) {
  store().setCacheBudget(0);
  EXPECT_EQ(store().load<engine::Sprite>("nowhere"), nullptr);
  EXPECT_EQ(store().load<engine::Sprite>("nowhere"), nullptr);
  EXPECT_EQ(h.log().count("not found"), 1);
}

// A sprite counts its file until its pixels are decoded, then the pixels alone.
TEST_F(AssetCache, ASpriteCountsItsPixelsOnlyOnceDecoded) {
  const std::string png = pngOf(7, 3, 200);
  write("Pics/small.png", png);
  auto sprite = store().load<engine::Sprite>("Pics/small");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(store().cache().heldBytes(), png.size()) << "not decoded: its file";
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(store().cache().heldBytes(), 7u * 3u * 4u) << "decoded: its pixels";
}

// What each other kind counts once loaded.
TEST_F(AssetCache, EachKindCountsWhatItHolds) {
  auto wav = [](int frames) {
    std::string out;
    auto put = [&out](std::uint32_t v, int bytes) {
      for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
    };
    out += "RIFF";
    put(36 + std::uint32_t(frames) * 2, 4);
    out += "WAVEfmt ";
    for (std::uint32_t v : {16u, 1u, 1u}) put(v, v == 16 ? 4 : 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(std::uint32_t(frames) * 2, 4);
    out.append(std::size_t(frames) * 2, '\0');
    return out;
  };
  const std::string templateText = R"({"object": {"name": "empty"}})";
  struct Case {
    const char* name;
    std::string file;
    std::string content;
    engine::AssetKind kind;
    std::size_t bytes;
  };
  const std::string music = wav(8000 * 12);
  const std::vector<Case> cases{
      {"a text asset: its bytes", "words.txt", "twelve bytes", engine::AssetKind::TextAsset, 12},
      {"a short clip: its samples", "beep.wav", wav(800), engine::AssetKind::AudioClip,
       800 * sizeof(float)},
      {"a streamed clip: its blocks and its file", "music.wav", music, engine::AssetKind::AudioClip,
       4 * engine::AudioClip::kBlockFrames * sizeof(float) + music.size()},
      {"a template: its file", "empty.template.json", templateText, engine::AssetKind::Template,
       templateText.size()},
  };
  for (const auto& c : cases) write(c.file, c.content);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().clearCache();
    auto path = engine::classifyAssetFile(c.file).first;
    auto asset = store().load(c.kind, path);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(store().cache().heldBytes(), c.bytes);
  }
}

// The sprites of an atlas share their texture's pixels: counted once, under the texture, and
// the texture stays while any of them lives (a second load would decode it a second time).
TEST_F(AssetCache, AtlasSpritesSharingATextureCountItOnce) {
  write("UI/icons.png", pngOf(64, 32, 255));
  const std::string atlasText =
      R"({"texture": "UI/icons", "sprites": {"lock": [0, 0, 32, 32], "star": [32, 8, 16, 24]}})";
  write("UI/icons.atlas.json", atlasText);
  auto atlas = store().load<engine::SpriteAtlas>("UI/icons");
  ASSERT_NE(atlas, nullptr);
  auto lock = atlas->sprite("lock");
  auto star = atlas->sprite("star");
  ASSERT_NE(lock->texture(), nullptr);
  ASSERT_EQ(star->texture(), lock->texture());
  EXPECT_EQ(store().cache().heldBytes(), 64u * 32u * 4u + atlasText.size());

  atlas.reset();
  store().setCacheBudget(0);
  auto texture = store().load<engine::Sprite>("UI/icons");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->source(), star->source()) << "kept while a sprite of the atlas lives";
  EXPECT_EQ(store().cache().heldBytes(), 64u * 32u * 4u);
}

// The cache keeps what its unused assets hold as a running total, learning a few at a time
// that assets fell out of use: assets dropped long after their loads go within a bounded
// number of the owner's checks, and one looked up again counts as in use again at once.
TEST(AssetCacheTotal, AssetsDroppedLaterGoWithinABoundedNumberOfChecks) {
  engine::AssetCache cache(150);
  constexpr std::size_t kAssets = 200;
  std::vector<std::shared_ptr<const engine::Asset>> held;
  for (std::size_t i = 0; i < kAssets; ++i) {
    const std::string path = "t" + std::to_string(i);
    held.push_back(cache.insert(
        engine::AssetKind::TextAsset, path,
        std::make_shared<engine::TextAsset>(path, path, std::vector<std::uint8_t>(100, 'x')), 100));
  }
  EXPECT_EQ(cache.unusedBytes(), 0u);
  const auto* first = cache.find(engine::AssetKind::TextAsset, "t0");
  ASSERT_NE(first, nullptr);
  std::weak_ptr<const engine::Asset> recent = *first;
  held.clear();
  constexpr std::size_t kChecks =
      (kAssets + engine::AssetCache::kLookedAtPerCheck - 1) / engine::AssetCache::kLookedAtPerCheck;
  for (std::size_t i = 0; i < kChecks; ++i) {
    cache.keepToBudget();
    EXPECT_LE(cache.unusedBytes(), 150u) << "check " << i;
  }
  EXPECT_EQ(cache.heldBytes(), 100u) << "the most recently used one is all the budget keeps";
  EXPECT_FALSE(recent.expired());
  auto again = *cache.find(engine::AssetKind::TextAsset, "t0");
  EXPECT_EQ(again, recent.lock());
  EXPECT_EQ(cache.unusedBytes(), 0u) << "in use again";
}

}  // namespace
}  // namespace enginetest
