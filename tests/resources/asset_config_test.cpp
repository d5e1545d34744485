// The asset config's text format and the platform paths of the bundles.

#include "resources/asset_config.h"
#include "bundle_fixture.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "resources/resource_define.h"
#include "resources/resource_paths.h"

#include <gtest/gtest.h>

namespace {

using Game::AssetConfig;
using Game::AssetConfigTools;

// Reduces the entries to pairs, which compare and print as a whole, so one expectation covers the
// order, the number and both fields of a list.
std::vector<std::pair<std::string, std::string>> fields(const std::vector<AssetConfig>& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : list) out.emplace_back(e.pathInResources, e.bundleName);
  return out;
}

TEST(ResourcePathExtensions, TheStoresTwoPartKindsAreOneExtension) {
  using namespace Game::ResourcePaths;
  EXPECT_EQ(Extension("Sounds/click.wav"), ".wav");
  // Taking the text from the last dot would give .json here and leave SettingsWindow.template as
  // the name. The two-part kinds are therefore tried as a unit, while levels.json below keeps its
  // plain extension.
  EXPECT_EQ(Extension("UIPrefabs/SettingsWindow.template.json"), ".template.json");
  EXPECT_EQ(Extension("UI/icons.atlas.json"), ".atlas.json");
  EXPECT_EQ(Extension("Data/levels.json"), ".json");
  EXPECT_EQ(Extension(".template.json"), ".json") << "a name that is only the kind";
  // So a template's line in the asset config matches the path it is loaded by.
  EXPECT_EQ(WithoutExtension("UIPrefabs/SettingsWindow.template.json"), "UIPrefabs/SettingsWindow");
}

TEST(ResourcePathExtensions, OnlyTheExtensionAtTheEndIsRemoved) {
  using Game::ResourcePaths::WithoutExtension;
  // The folder also ends in .txt. Removing the extension by searching for its text, instead of
  // cutting the end, would damage this path and the two below.
  EXPECT_EQ(WithoutExtension("dir.txt/x.txt"), "dir.txt/x");
  EXPECT_EQ(WithoutExtension("a.png.png"), "a.png");
  EXPECT_EQ(WithoutExtension("Levels/a.template.json.d/b.template.json"),
            "Levels/a.template.json.d/b");
  EXPECT_EQ(WithoutExtension("noext"), "noext");
}

TEST(AssetConfigText, TrimsFieldsDropsEmptyPiecesAndIgnoresThirdOnes) {
  // Empty pieces are dropped before the fields are counted. The last line splits into two empty
  // pieces, the path, another empty piece, ui_sample and extra, so the path and ui_sample become
  // the first two and extra is ignored.
  auto list = AssetConfigTools::ParseConfig(
      "  Sounds/click.wav  |  sounds  \n\n||UI/Sample/panel.png||ui_sample|extra");
  ASSERT_TRUE(list);
  EXPECT_EQ(fields(*list),
            (std::vector<std::pair<std::string, std::string>>{
                {"Sounds/click.wav", "sounds"}, {"UI/Sample/panel.png", "ui_sample"}}));
}

TEST(AssetConfigText, ASpacePieceIsAnEmptyFieldAndTheNameAfterItIsIgnored) {
  // Pieces are dropped for being empty before they are trimmed. The single space therefore
  // survives as the second piece and is trimmed to an empty bundle name, which leaves bundle in
  // the ignored third place.
  auto list = AssetConfigTools::ParseConfig("a.png| |bundle");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].pathInResources, "a.png");
  EXPECT_EQ((*list)[0].bundleName, "");
}

TEST(AssetConfigText, EveryLineEndReadsAlikeAndUnicodeSpaceIsTrimmed) {
  for (std::string end : {"\n", "\r\n", "\r"}) {
    // The ideographic, no-break and em spaces take several bytes each in UTF-8, so a trim that
    // tests single bytes would leave them in the fields. The line end after the last line must not
    // add an entry.
    auto list = AssetConfigTools::ParseConfig("a.wav|x" + end + "\u3000b.png\u00a0|\u2003y" + end);
    ASSERT_TRUE(list) << "line end of " << end.size() << " bytes";
    EXPECT_EQ(fields(*list),
              (std::vector<std::pair<std::string, std::string>>{{"a.wav", "x"}, {"b.png", "y"}}));
  }
}

TEST(AssetConfigText, BlankTextIsAnEmptyListAndEmptyTextIsNone) {
  // Text made of blank lines is a valid config without entries, while text of length zero yields
  // no config at all. Callers can tell the two apart.
  auto blank = AssetConfigTools::ParseConfig(" \n\t\r\n  ");
  ASSERT_TRUE(blank);
  EXPECT_TRUE(blank->empty());
  EXPECT_FALSE(AssetConfigTools::ParseConfig(""));
}

TEST(AssetConfigText, ALineWithFewerThanTwoPiecesRefusesTheWholeTextNamingTheLine) {
  // After empty pieces are dropped these lines have one, zero and one piece. The bars alone are
  // not a blank line, so they are refused and not skipped.
  for (std::string bad : {"no bar here", "||", "name|"}) {
    try {
      AssetConfigTools::ParseConfig("a.wav|x\n\n" + bad + "\nb.wav|y");
      // Without this a parser that accepts the line would pass the test, since the checks sit in
      // the handler.
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const Game::AssetConfigError& e) {
      EXPECT_EQ(e.line(), 3) << bad;
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

TEST(AssetConfigInStore, AMalformedConfigIsRefusedWithOneErrorLineAndAMissingOneSilently) {
  bundletest::BundleGame game;
  auto& h = game.harness();
  EXPECT_FALSE(AssetConfigTools::LoadAssetBundleConfig());
  EXPECT_TRUE(h.log().entries().empty());

  game.write("Config/build_info_temp.txt", "a.wav|x\nbroken\n");
  // The harness was running before the file was written, so the store has to scan its folder again
  // to find it.
  h.engine().resources().rescan();
  // Here the parse error does not reach the caller: it becomes an empty result and a single error
  // line that names the config and the line in it.
  EXPECT_FALSE(AssetConfigTools::LoadAssetBundleConfig());
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Config/build_info_temp"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
}

TEST(ResourceDefinePaths, FollowThePlatformOnEveryRead) {
  bundletest::BundleGame game;  // puts the platform facts back afterwards
  namespace platform = engine::platform;
  using Game::ResourceDefine;
  platform::setStreamingAssetsPath("/opt/game/streaming");
  platform::setApplicationDataPath("/data/app/picpuzzle.apk");

  struct Case {
    engine::PlatformId platform;
    std::string url;
  };
  // Android and iOS build the URL from the application data path, and the Linux desktop from the
  // streaming path. Both are set to different values above, so using the wrong one shows in the
  // result.
  for (const Case& c :
       {Case{engine::PlatformId::Android,
             "jar:file:///data/app/picpuzzle.apk!/assets/AssetBundles/x"},
        Case{engine::PlatformId::IOS, "file:///data/app/picpuzzle.apk/Raw/AssetBundles/x"},
        Case{engine::PlatformId::LinuxDesktop, "file:///opt/game/streaming/AssetBundles/x"}}) {
    // The platform changes between reads in one process, so a path remembered from the first case
    // would give the Android URL in the second.
    platform::setPlatformId(c.platform);
    EXPECT_EQ(
        ResourceDefine::MakeStreamingAssetsPathForWWW(ResourceDefine::AssetBundleDataPath() + "x"),
        c.url);
    EXPECT_EQ(ResourceDefine::ManifestBundleName(), "AssetBundles");
    // The trailing slash is part of the contract, because callers append the bundle name directly,
    // as the x above is appended.
    EXPECT_EQ(ResourceDefine::AssetBundleDataPath().back(), '/');
  }
  EXPECT_EQ(ResourceDefine::Path_ConfigFile_InResources, "Config/build_info_temp");
}

}  // namespace
