/*
 * Checks what the advert SDK does with its settings file and key. A broken file or key must switch
 * adverts off with a single error in the log, while the game still gets its initialised event and
 * an answer to each load. The shared helper initialises the SDK and checks all of this, so a test
 * first puts its fault in place and then calls it. The last two tests cover a missing file, which
 * is not an error, and a repeated initialisation.
 */
#include "fake_ad_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;

// Whatever is wrong, the player gets one error line naming it and a game without adverts.
class AdsDisabled : public AdsTest {
 protected:
  // Call this after the settings and the key are set, since it initialises the SDK. `reason` is a
  // piece of text the one error line must contain.
  void expectDisabled(const std::string& reason) {
    ads().initialize();
    // Created before initialisation has finished, to show that a banner requested early does not
    // appear later either.
    ads().banners().create("00000000000000aa", sdk::ads::BannerPosition::BottomCenter);
    h.stepSeconds(1);
    auto errors = h.log().lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("adverts are disabled"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    EXPECT_EQ(events, Strings{"initialized, disabled"});

    events.clear();
    ads().interstitials().load(kInterstitial);
    ads().rewarded().load(kRewarded);
    // Longer than the default 2 second delay, so a late second answer would show. The code is
    // AdsDisabled rather than NotInitialized, which tells the game that trying again is no use.
    h.stepSeconds(3);
    EXPECT_EQ(events, (Strings{"loadFailed " + kInterstitial + " AdsDisabled",
                               "loadFailed " + kRewarded + " AdsDisabled"}));
    EXPECT_FALSE(ads().interstitials().isReady(kInterstitial));
    EXPECT_FALSE(ads().rewarded().isReady(kRewarded));
    EXPECT_TRUE(screen.banners.empty());
  }
};

// The content of a settings file, and the part of the error line that must explain what is wrong
// with it.
struct BadSettings {
  const char* json;
  const char* reason;
};

class AdsBadSettings : public AdsDisabled, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(AdsBadSettings, DisableAdverts) {
  writeSettings(GetParam().json);
  ads().setSdkKey(kSdkKey);
  expectDisabled(GetParam().reason);
  // Besides the reason, the error must name the file, so the player knows which one to correct.
  EXPECT_NE(h.log().lines(engine::LogLevel::Error)[0].find("ads.json"), std::string::npos);
}

// The first file lacks its closing brace. The others are valid JSON with a wrong shape, range,
// type or key; the last differs from "fillRate" only in case, so keys are matched exactly and
// unknown ones are not ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsBadSettings,
    ::testing::Values(BadSettings{"{\"fillRate\": 0.5", "not JSON"},
                      BadSettings{"[0.5]", "JSON object"},
                      BadSettings{"{\"fillRate\": 1.5}", "\"fillRate\" is 1.5"},
                      BadSettings{"{\"fillRate\": \"high\"}", "\"fillRate\" must be a number"},
                      BadSettings{"{\"loadDelaySeconds\": -1}", "\"loadDelaySeconds\" is -1"},
                      BadSettings{"{\"fillrate\": 1}", "unknown key \"fillrate\""}));

TEST_F(AdsDisabled, WhenTheSettingsFileCannotBeRead) {
  // A folder in the file's place exists but cannot be read as a file. That disables adverts,
  // unlike a missing file, which means the defaults.
  std::filesystem::create_directory(h.dataDir() / "ads.json");
  ads().setSdkKey(kSdkKey);
  expectDisabled("ads.json");
}

TEST_F(AdsDisabled, WhenTheSdkKeyIsNotAKey) {
  ads().setSdkKey("not-a-key");
  expectDisabled("SDK key");
}

TEST_F(AdsTest, AMissingSettingsFileMeansTheDefaultNetwork) {
  ads().setSdkKey(kSdkKey);
  ads().initialize();
  h.stepSeconds(1);
  EXPECT_EQ(events, Strings{"initialized"});
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
  // The log line states the values in force, here the defaults, since no file was written.
  EXPECT_TRUE(h.log().contains("fill rate 0.9, loads take 2 s"));
}

TEST_F(AdsTest, InitialisingTwiceIsAWarningAndOneInitialisedEvent) {
  ads().setSdkKey(kSdkKey);
  ads().initialize();
  ads().initialize();
  // Two seconds leave room for a second event, so the single one shows that the repeated call did
  // not start another initialisation.
  h.stepSeconds(2);
  EXPECT_EQ(events, Strings{"initialized"});
  EXPECT_EQ(h.log().lines(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
