// The bundles the game's build ships: what they hold, and serving assets with one of them
// missing.

#include "bundle_fixture.h"
#include "engine/platform.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Built by joining two string literals, so the macro has to expand to a quoted path.
const std::filesystem::path kShipped = PICPUZZLE_BUILD_STREAMING "/AssetBundles";

// Looks at the bundles from outside, through the bundle tool and the system's unzip, so both must
// be present to run it. The paths are quoted for the shell because a build folder may contain
// spaces.
TEST(ShippedBundles, ListAndUnzipShowTheirAssets) {
  auto tool = std::string(PICPUZZLE_BUNDLETOOL);
  auto manifest =
      testsupport::runCommand(tool + " list '" + (kShipped / "AssetBundles").string() + "'");
  ASSERT_EQ(manifest.exitCode, 0) << manifest.output;
  auto bundles = nlohmann::json::parse(manifest.output)["bundles"];
  ASSERT_TRUE(bundles.contains("sounds"));
  // The manifest maps each bundle's name to the list of bundles it depends on; the braces build
  // the one-element array ["sounds"].
  EXPECT_EQ(bundles["ui_sample"], nlohmann::json{"sounds"}) << "the sample art needs the sounds";

  auto sounds = testsupport::runCommand(tool + " list '" + (kShipped / "sounds").string() + "'");
  ASSERT_EQ(sounds.exitCode, 0) << sounds.output;
  auto assets = nlohmann::json::parse(sounds.output)["assets"];
  ASSERT_FALSE(assets.empty());
  // rfind with position 0 can only match at the start, so this is a prefix test.
  for (const auto& a : assets) EXPECT_EQ(a.get<std::string>().rfind("Sounds/", 0), 0u) << a;

  auto unzip = testsupport::runCommand("unzip -l '" + (kShipped / "ui_sample").string() + "'");
  ASSERT_EQ(unzip.exitCode, 0) << unzip.output;
  EXPECT_NE(unzip.output.find("UI/SampleWindow/background.png"), std::string::npos) << unzip.output;
  EXPECT_NE(unzip.output.find("bundle-index.json"), std::string::npos);
}

TEST(ShippedBundles, WithOneBundleMissingItsAssetsComeFromTheStore) {
  bundletest::BundleGame game;
  // Works on a copy, so that removing a bundle leaves the build's own folder whole for other
  // tests.
  std::filesystem::copy(kShipped, game.bundleFolder(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(game.bundleFolder() / "sounds");
  engine::testing::Harness::Options o;
  // The harness is made here instead of through the fixture because the store must read the
  // build's real resources, which have to supply what the removed bundle held.
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  engine::testing::Harness h(o);
  auto* bundles = Game::AssetBundleManager::Instance();
  auto loading = bundles->startRoutine(bundles->LoadAllAssetBundles());
  h.step(6);
  ASSERT_FALSE(loading.running());
  EXPECT_FALSE(bundles->GetAssetBundle("sounds"));
  // ui_sample lists sounds as a dependency, yet it has to open without it.
  ASSERT_TRUE(bundles->GetAssetBundle("ui_sample"));

  auto& resources = *Game::ResourceManager::Instance();
  // Null from the bundles and a clip from Load, side by side, show that the store filled the gap.
  EXPECT_FALSE(resources.GetFromAssetBundle<engine::AudioClip>("Sounds/button.wav"));
  EXPECT_TRUE(resources.Load<engine::AudioClip>("Sounds/button.wav")) << "from the store";
  EXPECT_TRUE(resources.GetFromAssetBundle<engine::Sprite>("UI/SampleWindow/background"));
  EXPECT_TRUE(resources.Load<engine::Sprite>("UI/SampleWindow/background"));
  // A bundle that is absent is an ordinary state, so falling back must not put a warning in the
  // log.
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());
}

}  // namespace
