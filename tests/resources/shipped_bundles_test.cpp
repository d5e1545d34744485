// The bundles the game's build ships: what they hold, and serving assets with one of them
// missing.

#include "bundle_fixture.h"
#include "engine/platform.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"

#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

const std::filesystem::path kShipped = PICPUZZLE_BUILD_STREAMING "/AssetBundles";

TEST(ShippedBundles, ListAndUnzipShowTheirAssets) {
  auto tool = std::string(PICPUZZLE_BUNDLETOOL);
  auto manifest =
      testsupport::runCommand(tool + " list '" + (kShipped / "AssetBundles").string() + "'");
  ASSERT_EQ(manifest.exitCode, 0) << manifest.output;
  auto bundles = nlohmann::json::parse(manifest.output)["bundles"];
  ASSERT_TRUE(bundles.contains("sounds"));
  EXPECT_EQ(bundles["ui_sample"], nlohmann::json{"sounds"}) << "the sample art needs the sounds";

  auto sounds = testsupport::runCommand(tool + " list '" + (kShipped / "sounds").string() + "'");
  ASSERT_EQ(sounds.exitCode, 0) << sounds.output;
  auto assets = nlohmann::json::parse(sounds.output)["assets"];
  ASSERT_FALSE(assets.empty());
  for (const auto& a : assets) EXPECT_EQ(a.get<std::string>().rfind("Sounds/", 0), 0u) << a;

  auto unzip = testsupport::runCommand("unzip -l '" + (kShipped / "ui_sample").string() + "'");
  ASSERT_EQ(unzip.exitCode, 0) << unzip.output;
  EXPECT_NE(unzip.output.find("UI/SampleWindow/background.png"), std::string::npos) << unzip.output;
  EXPECT_NE(unzip.output.find("bundle-index.json"), std::string::npos);
}

// The shipped store keeps only what no bundle carries; the bundled files are in their bundles.
TEST(ShippedBundles, TheStoreHoldsNoCopyOfABundledFile) {
  const std::filesystem::path store = PICPUZZLE_BUILD_RESOURCES;
  std::ifstream config(store / "Config" / "build_info_temp.txt");
  ASSERT_TRUE(config) << "the asset config is in the store";
  std::set<std::string> bundles;
  int lines = 0;
  for (std::string line; std::getline(config, line); ++lines) {
    const auto bar = line.find('|');
    ASSERT_NE(bar, std::string::npos) << line;
    const std::string path = line.substr(0, bar);
    EXPECT_FALSE(std::filesystem::exists(store / path)) << path << " is also in the store";
    bundles.insert(line.substr(bar + 1));
  }
  EXPECT_GE(lines, 100) << "the levels, windows and sounds are bundled";
  for (const auto& name : bundles) EXPECT_TRUE(std::filesystem::exists(kShipped / name)) << name;
  for (const char* kept : {"Scenes/game.json", "Config.bytes"}) {
    EXPECT_TRUE(std::filesystem::exists(store / kept)) << kept << ": the first frame needs it";
  }
}

TEST(ShippedBundles, WithOneBundleMissingItsAssetsAreAbsentAndTheOthersServe) {
  bundletest::BundleGame game;
  std::filesystem::copy(kShipped, game.bundleFolder(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(game.bundleFolder() / "sounds");
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  engine::testing::Harness h(o);
  auto* bundles = Game::AssetBundleManager::Instance();
  auto loading = bundles->startRoutine(bundles->LoadAllAssetBundles());
  h.step(60);
  ASSERT_FALSE(loading.running());
  EXPECT_FALSE(bundles->GetAssetBundle("sounds"));
  ASSERT_TRUE(bundles->GetAssetBundle("ui_sample"));

  auto& resources = *Game::ResourceManager::Instance();
  EXPECT_FALSE(resources.GetFromAssetBundle<engine::AudioClip>("Sounds/button.wav"));
  EXPECT_FALSE(resources.Load<engine::AudioClip>("Sounds/button.wav")) << "nowhere now";
  EXPECT_TRUE(resources.GetFromAssetBundle<engine::Sprite>("UI/SampleWindow/background"));
  EXPECT_TRUE(resources.Load<engine::Sprite>("UI/SampleWindow/background"));
  auto levels = bundles->GetAssetBundle("levels_6_10");
  ASSERT_TRUE(levels) << "levels a few to a bundle, in counting order";
  EXPECT_EQ(levels->index().assets.front(), "GameObject/Level/6.template.json");
  EXPECT_EQ(levels->index().assets.back(), "GameObject/Level/10.template.json");
  for (const auto& line : h.log().lines(engine::LogLevel::Warning)) ADD_FAILURE() << line;
}

}  // namespace
