/*
 * Exercises event sending, the reading of the advert configuration and the retry timing of
 * interstitial loads, each against an engine harness. Events go out through Dadian and are read
 * back from a file in the harness's data directory, while the other tests write the JSON file that
 * the code then reads. The harness's log serves as a second output: tests count or compare its
 * lines to see what was reported. Input files have to be complete before the code that reads them
 * runs.
 */
#include "ads/ad_config.h"
#include "ads/ad_placements.h"
#include "ads/dadian.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using sdk::analytics::Parameter;

class Analytics : public ::testing::Test {
 protected:
  void SetUp() override { sdk::analytics::setEventsFile(h.dataDir() / "events.jsonl"); }
  std::vector<sdk::analytics::LoggedEvent> events() {
    // Flushing first puts the events sent so far into the file before it is read back.
    sdk::analytics::flush();
    return sdk::analytics::readEvents(sdk::analytics::eventsFile());
  }
  engine::testing::Harness h;
};

TEST_F(Analytics, ValuesAreTypedByWhatTheyAre) {
  // The expected list shows the conversions: 32-bit -1 arrives as a 64-bit integer, float 0.5 as a
  // double and true as the string "true". 1 << 40 doesn't fit 32 bits, so a narrowing on the way
  // would show.
  Dadian::SendEvent("typed", DadianDictionary{{"i", std::int32_t{-1}},
                                              {"s", std::string("text")},
                                              {"f", 0.5f},
                                              {"d", 2.25},
                                              {"l", std::int64_t{1} << 40},
                                              {"b", true}});
  auto e = events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "typed");
  EXPECT_EQ(e[0].parameters, (std::vector<Parameter>{{"i", std::int64_t{-1}},
                                                     {"s", std::string("text")},
                                                     {"f", 0.5},
                                                     {"d", 2.25},
                                                     {"l", std::int64_t{1} << 40},
                                                     {"b", std::string("true")}}));
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

TEST_F(Analytics, AnUnsupportedValueIsReportedAndSentAsError) {
  // A char has no supported conversion. Its key is still sent, with the value "error", and the
  // parameter after it arrives unharmed.
  Dadian::SendEvent("odd", DadianDictionary{{"c", 'x'}, {"n", std::int32_t{3}}});
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "c不支持的参数类型x");
  auto e = events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].parameters,
            (std::vector<Parameter>{{"c", std::string("error")}, {"n", std::int64_t{3}}}));
}

TEST_F(Analytics, NoOrEmptyParametersAndAMissingName) {
  Dadian::SendEvent("x", std::nullopt);
  Dadian::SendEvent("x", DadianDictionary{});
  // The empty name logs "SendEvent error" and sends nothing, so three calls leave two events.
  Dadian::SendEvent("", DadianDictionary{{"a", true}});
  auto e = events();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(e[0].parameters.empty());
  EXPECT_TRUE(e[1].parameters.empty());
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error), std::vector<std::string>{"SendEvent error"});
}

TEST(AdConfiguration, ValuesOfTheWrongFormTurnAdvertsOffWithoutShowingTheKey) {
  engine::testing::Harness h;
  auto write = [&](const std::string& json) {
    auto file = h.dataDir() / "ads_config.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Each call overwrites the previous case's file.
    std::ofstream(file) << json;
    return file;
  };
  std::string key(86, 'k');
  std::string good = R"({"sdkKey": ")" + key +
                     R"(", "interstitialAdUnitId": "0123456789abcdef",
      "rewardedAdUnitId": "fedcba9876543210", "bannerAdUnitId": "00112233aabbccdd"})";
  auto config = ReadAdConfig(write(good));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->rewardedAdUnitId, "fedcba9876543210");

  std::string shortKey = good;
  // Removes one character of the 86, leaving a key of 85.
  shortKey.replace(shortKey.find(key), 1, "");
  std::string upperId = good;
  upperId.replace(upperId.find("0123456789abcdef"), 16, "0123456789ABCDEF");
  for (const std::string& bad : {shortKey, upperId, std::string("{"), std::string("[]")}) {
    // Clearing per case lets the count below prove that each bad file logs exactly one error.
    h.log().clear();
    EXPECT_FALSE(ReadAdConfig(write(bad)));
    auto errors = h.log().lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("adverts are off"), std::string::npos);
    // Looks for 20 characters, not the whole key: the shortened key no longer contains all 86, so
    // a full search would miss it in the log.
    EXPECT_EQ(errors[0].find(key.substr(0, 20)), std::string::npos) << "the key is never logged";
  }
}

class Backoff : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before the component is added, so that its first load already meets a fill rate of 0
    // and fails.
    std::ofstream(h.dataDir() / "ads.json") << R"({"fillRate": 0, "loadDelaySeconds": 1})";
    engine::platform::setStreamingAssetsPath(PICPUZZLE_BUILD_STREAMING);
    ads = &h.scene().createObject("Ads").addComponent<Ads_CP>();
  }
  // Seconds until the next failure is logged.
  double untilNextFailure() {
    // Steps the engine until the count of "NoFill" lines rises, measuring in engine time. The 200
    // second limit ends the loop if no failure comes, well above the longest expected wait of 65.
    int before = h.log().count("NoFill");
    double start = h.engine().time().time();
    while (h.log().count("NoFill") == before && h.engine().time().time() - start < 200) h.step();
    return h.engine().time().time() - start;
  }
  engine::testing::Harness h;
  Ads_CP* ads = nullptr;
};

TEST_F(Backoff, FailedInterstitialLoadsRetryAfterGrowingDelays) {
  // Uses up the initial load's failure, which has no retry delay before it, so the loop below
  // starts at the first retry.
  untilNextFailure();
  EXPECT_EQ(ads->retryAttempt, 1);
  // Each retry waits 2^attempt seconds, then the load itself takes 1 s.
  for (double expected : {2 + 1, 4 + 1, 8 + 1, 16 + 1, 32 + 1, 64 + 1, 64 + 1}) {
    EXPECT_NEAR(untilNextFailure(), expected, 0.05);
  }
  // One initial failure and seven retries make 8: the counter keeps rising although the wait stops
  // growing at 64 seconds.
  EXPECT_EQ(ads->retryAttempt, 8);
}

}  // namespace
