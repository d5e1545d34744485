// The asset-bundle manager on bundles that bundletool built: dependencies, opening every
// bundle, missing and damaged files, and bundles read out of a package.

#include "resources/asset_bundle_manager.h"
#include "bundle_fixture.h"
#include "engine/platform.h"
#include "resources/resource_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using Game::AssetBundleManager;
using Strings = std::vector<std::string>;

// Copies the info lines captured so far in logging order, so a test that compares the whole list
// also checks that nothing else was logged at that level.
std::vector<std::string> infoLines(engine::testing::Harness& h) {
  return h.log().lines(engine::LogLevel::Info);
}

// Opens every bundle the way the player does at start, and steps until the routine ends.
void loadAll(engine::testing::Harness& h) {
  auto* mgr = AssetBundleManager::Instance();
  auto handle = mgr->startRoutine(mgr->LoadAllAssetBundles());
  // Twenty steps bound the wait: a routine that never ends fails the assertion below instead of
  // hanging the test. A fatal assertion here leaves this helper alone; the test that called it
  // goes on.
  for (int i = 0; i < 20 && handle.running(); ++i) h.step();
  ASSERT_FALSE(handle.running());
}

// Two bundles where ui_sample depends on sounds, given as name=folder:dependencies. The build also
// writes the manifest bundle, a file named AssetBundles in the same folder, and tests remove or
// cut these files before they ask for the harness.
class TwoBundles : public ::testing::Test {
 protected:
  void SetUp() override {
    game.write("Sounds/click.wav", bundletest::wavBytes(10));
    game.write("UI/Sample/panel.png", bundletest::pngBytes(2, 2));
    game.buildBundles({"sounds=Sounds", "ui_sample=UI/Sample:sounds"});
  }
  bundletest::BundleGame game;
};

TEST(BundleDependencies, TheDeepWalkVisitsEachBundleOnceInBreadthThenDepthOrder) {
  bundletest::BundleGame game;
  for (std::string b : {"A", "B", "C", "D"}) game.write(b + "/x" + b + ".txt", b);
  game.buildBundles({"a=A:b,c", "b=B:d", "c=C:a", "d=D"});
  auto& h = game.harness();
  auto* mgr = AssetBundleManager::Instance();
  bool done = false;
  // The manifest is read over engine steps, so the callback has not necessarily run when this call
  // returns. The two steps below must be enough for it, and the dependency queries come after
  // them.
  mgr->InitDependencies([&] { done = true; });
  h.step(2);
  ASSERT_TRUE(done);

  // A list without a value is created with the asked name in front. Then a adds b and c, b adds d,
  // and c adds nothing because a is listed already, which is also what ends the cycle between a
  // and c.
  std::optional<Strings> list;
  mgr->GetAllDependenciesDeep("a", list);
  EXPECT_EQ(list, (Strings{"a", "b", "c", "d"}));
  // A name the manifest does not know is no error for the deep walk: the result holds just that
  // name. An empty name gives a list that exists but has no elements.
  std::optional<Strings> unknown;
  mgr->GetAllDependenciesDeep("nobody", unknown);
  EXPECT_EQ(unknown, Strings{"nobody"});
  std::optional<Strings> empty;
  mgr->GetAllDependenciesDeep("", empty);
  EXPECT_EQ(empty, Strings{});
  EXPECT_EQ(*mgr->GetAllBundleNames(), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(mgr->GetAllBundleNames(), mgr->GetAllBundleNames()) << "one shared array";
  // Unlike the deep walk, the direct lookup answers null for an empty or unknown name, so a caller
  // has to check before it reads the result.
  EXPECT_EQ(mgr->GetDependencies(""), nullptr);
  EXPECT_EQ(mgr->GetDependencies("nobody"), nullptr);
}

// A manifest bundle written by hand, for manifests bundletool would never make.
void writeManifest(bundletest::BundleGame& game, const std::string& json) {
  // No build ran for these games, so the bundle folder may not exist yet and the stream below
  // would fail to open its file.
  std::filesystem::create_directories(game.bundleFolder());
  // The index has to list the manifest asset, because a bundle holding an entry its index leaves
  // out is refused before the JSON is looked at.
  engine::AssetBundle::Index index{std::string(engine::bundle_format::kManifestBundle),
                                   {std::string(engine::bundle_format::kManifestAsset)},
                                   {}};
  auto zip = bundletest::makeZip(
      {{std::string(engine::bundle_format::kIndexEntry), engine::AssetBundle::indexJson(index)},
       {std::string(engine::bundle_format::kManifestAsset), json}});
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bundle is complete on disk when the function returns.
  std::ofstream(game.bundleFolder() / "AssetBundles", std::ios::binary)
      .write(reinterpret_cast<const char*>(zip.data()), std::streamsize(zip.size()));
}

void readManifest(engine::testing::Harness& h) {
  bool done = false;
  AssetBundleManager::Instance()->InitDependencies([&] { done = true; });
  h.step(2);
  ASSERT_TRUE(done);
}

TEST(BundleDependencies, AChainOfSixtyThousandBundlesIsWalkedWithoutRecursion) {
  // Deep enough that one call frame per bundle could exhaust the stack, yet below the 65536
  // bundles at which a manifest is refused.
  constexpr int kChain = 60000;
  std::string json = "{\"bundles\": {";
  for (int i = 0; i < kChain; ++i) {
    // Builds "b0": ["b1"], "b1": ["b2"] and so on; the last one, b59999, gets an empty list and
    // ends the chain.
    json += fmt::format("{}\"b{}\": [{}]", i ? ", " : "", i,
                        i + 1 < kChain ? fmt::format("\"b{}\"", i + 1) : "");
  }
  json += "}}";
  bundletest::BundleGame game;
  writeManifest(game, json);
  auto& h = game.harness();
  readManifest(h);
  std::optional<Strings> list;
  AssetBundleManager::Instance()->GetAllDependenciesDeep("b0", list);
  ASSERT_EQ(list->size(), std::size_t(kChain));
  EXPECT_EQ(list->back(), fmt::format("b{}", kChain - 1));
}

TEST(BundleDependencies, ANameListedTwiceIsTakenTwiceAndTheWalkKeepsItsOrder) {
  bundletest::BundleGame game;
  writeManifest(game, R"({"bundles": {"a": ["b", "c", "b"], "b": ["d", "e"], "c": ["f", "a"],
                          "d": ["g"], "e": [], "f": ["g", "h"], "g": [], "h": ["a"]}})");
  auto& h = game.harness();
  readManifest(h);
  // All new dependencies of a bundle are appended before the first of them is walked. So a gives
  // b, c, b; walking b gives d, e, and d gives g; c gives f, and f gives h. The second b finds d
  // and e listed and adds nothing.
  std::optional<Strings> list;
  AssetBundleManager::Instance()->GetAllDependenciesDeep("a", list);
  EXPECT_EQ(list, (Strings{"a", "b", "c", "b", "d", "e", "g", "f", "h"}));
  // A list that already has a value is extended, and the asked name itself is not put in. Of b's
  // dependencies d is there already, so neither it nor its g is added, and e is appended.
  std::optional<Strings> given = Strings{"x", "d"};
  AssetBundleManager::Instance()->GetAllDependenciesDeep("b", given);
  EXPECT_EQ(given, (Strings{"x", "d", "e"})) << "a name listed already is not walked";
}

TEST(BundleDependencies, AManifestNamingAPathOrTooManyBundlesIsRefusedWholeInOneLine) {
  std::string many = "{\"bundles\": {";
  // The bound is inclusive, which makes one bundle more than the limit: 65537 names for a limit of
  // 65536.
  for (std::size_t i = 0; i <= engine::AssetBundleManifest::kMaxBundles; ++i) {
    many += fmt::format("{}\"b{}\": []", i ? ", " : "", i);
  }
  many += "}}";
  struct Case {
    std::string json, reason;
  };
  // In the first two cases y is a well-formed bundle, and in the second it is also a valid
  // dependency before the bad one. One bad name still costs the whole manifest.
  for (const Case& c : {Case{R"({"bundles": {"x": ["../../outside/evil"], "y": []}})",
                             "\"x\" depends on \"../../outside/evil\""},
                        Case{R"({"bundles": {"x": ["y", "/etc/passwd"], "y": []}})",
                             "\"/etc/passwd\", which cannot be"},
                        Case{R"({"bundles": {"x": [".."]}})", "depends on \"..\""},
                        Case{many, "more than 65536 bundles"}}) {
    bundletest::BundleGame game;
    writeManifest(game, c.json);
    auto& h = game.harness();
    loadAll(h);
    auto warnings = h.log().lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.reason;
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("AssetBundles"), std::string::npos) << "names the manifest";
    // The second info line is the same one a missing manifest produces, so both failures take the
    // same way out of the routine; the warning tells them apart.
    EXPECT_EQ(infoLines(h)[1], "AssetBundleManifest 获取失败") << c.reason;
    EXPECT_FALSE(AssetBundleManager::Instance()->GetAssetBundle("y"));
  }
}

TEST_F(TwoBundles, LoadAllOpensEveryBundleOneAfterAnotherAndLogsItsLines) {
  auto& h = game.harness();
  loadAll(h);
  // The count covers the bundles the manifest lists. The manifest bundle is opened too but not
  // counted, hence 2 with three files in the folder.
  EXPECT_EQ(infoLines(h), (Strings{"初始化 AssetBundle 的依赖", "开始加载 AssetBundle, count = 2",
                                   "AssetBundle 加载完毕, count = 2"}));
  auto* mgr = AssetBundleManager::Instance();
  ASSERT_TRUE(mgr->GetAssetBundle("sounds"));
  ASSERT_TRUE(mgr->GetAssetBundle("ui_sample"));
  EXPECT_FALSE(mgr->GetAssetBundle("AssetBundles")) << "the manifest bundle is not kept";
  EXPECT_FALSE(mgr->GetAssetBundle(""));
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());

  // Everything is open: nothing is requested and the callback runs inside the call.
  bool finished = false;
  mgr->LoadAssetBundles({"ui_sample", "sounds"}, true, [&] { finished = true; });
  EXPECT_TRUE(finished);
}

TEST_F(TwoBundles, AMissingBundleIsSkippedWithoutAMessage) {
  std::filesystem::remove(game.bundleFolder() / "sounds");
  auto& h = game.harness();
  loadAll(h);
  // The manifest still lists both bundles, and ui_sample depends on the removed one. It opens all
  // the same, and the closing count is of bundles opened, not of bundles listed.
  EXPECT_EQ(infoLines(h).back(), "AssetBundle 加载完毕, count = 1");
  EXPECT_TRUE(AssetBundleManager::Instance()->GetAssetBundle("ui_sample"));
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());
}

TEST_F(TwoBundles, AMissingManifestIsLoggedAndOpensNothing) {
  std::filesystem::remove(game.bundleFolder() / "AssetBundles");
  auto& h = game.harness();
  loadAll(h);
  // The closing line is logged even after the failure, with a count of 0, while the line that
  // announces the start of loading is left out.
  EXPECT_EQ(infoLines(h), (Strings{"初始化 AssetBundle 的依赖", "AssetBundleManifest 获取失败",
                                   "AssetBundle 加载完毕, count = 0"}));
  // The file of this bundle is still on disk. It stays closed because the names to open come from
  // the manifest, not from the folder.
  EXPECT_FALSE(AssetBundleManager::Instance()->GetAssetBundle("sounds"));
}

TEST_F(TwoBundles, ADamagedBundleIsNamedOnceAndTheOthersOpen) {
  // Forty bytes leave a file that exists but has lost the central directory, which a zip keeps at
  // its end. Unlike a missing file, this one earns a warning.
  std::filesystem::resize_file(game.bundleFolder() / "sounds", 40);
  auto& h = game.harness();
  loadAll(h);
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("AssetBundles/sounds"), std::string::npos) << warnings[0];
  EXPECT_FALSE(AssetBundleManager::Instance()->GetAssetBundle("sounds"));
  EXPECT_TRUE(AssetBundleManager::Instance()->GetAssetBundle("ui_sample"));
}

TEST(BundleNames, ThePathWithoutExtensionTakesTheFirstEntryAndAnExactPathTheMap) {
  bundletest::BundleGame game;
  game.write("Config/build_info_temp.txt",
             "UI/star.png|first\nUI/star.txt|second\nSounds/a.b/click.wav|sounds\n");
  game.harness();
  auto* mgr = AssetBundleManager::Instance();
  struct Case {
    std::string path;
    std::optional<std::string> bundle;
  };
  // UI/star matches two lines and takes the earlier, first. UI/star.wav has an extension, so it
  // needs an exact line and does not fall back to UI/star. The dot in the folder a.b is not taken
  // for an extension, and UI/sta shows that a prefix is no match.
  for (const Case& c :
       {Case{"UI/star", "first"}, Case{"UI/star.png", "first"}, Case{"UI/star.txt", "second"},
        Case{"UI/star.wav", std::nullopt}, Case{"Sounds/a.b/click", "sounds"},
        Case{"", std::nullopt}, Case{"UI/sta", std::nullopt}}) {
    // Starts with a value so that a failed lookup must clear it; a name left over from before
    // would fail the comparison.
    std::optional<std::string> name = "stale";
    EXPECT_EQ(mgr->TryGetAssetBundleName(c.path, name), c.bundle.has_value()) << c.path;
    EXPECT_EQ(name, c.bundle) << c.path;
  }
}

TEST(BundlesFromBytes, WithoutACallbackNothingIsRequested) {
  bundletest::BundleGame game;
  auto& h = game.harness();
  auto* mgr = AssetBundleManager::Instance();
  mgr->LoadBundlesFromDisk({mgr->GetPath("nothing")}, {});
  bool called = false;
  // With no paths the callback runs inside the call and gets a null pointer, not an empty map, so
  // callbacks have to check it.
  mgr->LoadBundlesFromDisk({}, [&](const AssetBundleManager::BundlesByPath* opened) {
    called = true;
    EXPECT_EQ(opened, nullptr);
  });
  EXPECT_TRUE(called);
  h.step(3);
  EXPECT_TRUE(h.log().entries().empty());
}

TEST_F(TwoBundles, APhoneReadsTheSameBundlesOutOfItsPackage) {
  // A stand-in for an installed package: a zip whose assets/ folder is the streaming folder.
  auto package = game.root() / "picpuzzle.apk";
  // Copying to pkg/assets before it exists makes the streaming folder itself become assets, and
  // zipping from inside pkg makes the entry names start with assets/, the prefix used in the
  // package URL.
  auto zip = testsupport::runCommand(
      "cd '" + game.root().string() + "' && mkdir -p pkg && cp -r '" + game.streaming().string() +
      "' pkg/assets && cd pkg && zip -qr '" + package.string() + "' assets 2>&1");
  ASSERT_EQ(zip.exitCode, 0) << zip.output;
  // With the folder gone, the bundles can be read from nowhere but the package.
  std::filesystem::remove_all(game.streaming());
  engine::platform::setPlatformId(engine::PlatformId::Android);
  engine::platform::setApplicationDataPath(package);

  auto& h = game.harness();
  // Takes the loose picture out of the store, so the sprite loaded below has to come from the
  // ui_sample bundle.
  game.removeFromStore("UI/Sample/panel.png");
  loadAll(h);
  EXPECT_EQ(infoLines(h).back(), "AssetBundle 加载完毕, count = 2");
  auto sprite = Game::ResourceManager::Instance()->Load<engine::Sprite>("UI/Sample/panel");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_TRUE(Game::ResourceManager::Instance()->Load<engine::AudioClip>("Sounds/click.wav"));
}

}  // namespace
