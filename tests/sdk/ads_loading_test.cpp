/*
 * Checks how the advert SDK answers load requests: after what delay, with which result and how
 * often. Tests on the shared fixture write their settings before start(), request an advert, step
 * frames and compare the recorded event strings. The network tests make engines of their own and
 * attach the recorder before initialising, so that no event is missed. Answers arrive while frames
 * are stepped, not inside the load call, so each test has to step past the delay before it looks.
 */
#include "fake_ad_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using Strings = std::vector<std::string>;

// The two steps bracket the default delay of 2 seconds: nothing at 1.9, the advert at 2.1. A fill
// rate of 1 keeps chance out of the result.
TEST_F(AdsTest, AnAdvertIsReadyOnceTheLoadDelayHasPassed) {
  writeSettings(R"({"fillRate": 1})");
  start();
  ads().interstitials().load(kInterstitial);
  h.stepSeconds(1.9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads().interstitials().isReady(kInterstitial));

  h.stepSeconds(0.2);
  EXPECT_EQ(events, Strings{"loaded " + kInterstitial});
  EXPECT_TRUE(ads().interstitials().isReady(kInterstitial));
  // Formats keep their own adverts.
  EXPECT_FALSE(ads().rewarded().isReady(kInterstitial));
}

TEST_F(AdsTest, TheLoadDelayComesFromTheSettingsAndRunsWhileGameTimeStands) {
  writeSettings(R"({"fillRate": 1, "loadDelaySeconds": 0.5})");
  start();
  // With a time scale of 0 a delay counted in game time would never end, so the load must run on
  // unscaled time.
  h.engine().time().setTimeScale(0);
  ads().rewarded().load(kRewarded);
  h.step(36);  // 0.6 s of frames at 60 a second
  EXPECT_EQ(events, Strings{"loaded " + kRewarded});
}

TEST(AdsNetwork, FillRatesZeroAndOneFailOrFillEveryLoad) {
  for (const char* fill : {"0", "1"}) {
    SCOPED_TRACE(fill);
    engine::testing::Harness run;
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before initialize().
    std::ofstream(run.dataDir() / "ads.json") << "{\"fillRate\": " << fill << "}";
    auto& ads = sdk::ads::mediation();
    Strings got;
    recordEvents(ads.interstitials(), got);
    ads.setSdkKey(kSdkKey);
    ads.initialize();
    // Gives initialisation time to finish; a load requested earlier would fail with
    // NotInitialized.
    run.stepSeconds(1);
    // Ad units of their own, so an advert that loaded does not stand in the way of the next load.
    Strings expected;
    for (int i = 0; i < 20; ++i) {
      std::string id = kInterstitial + std::to_string(i);
      ads.interstitials().load(id);
      // Just over the 2 second delay, so each answer arrives before the next request and the order
      // is fixed.
      run.stepSeconds(2.1);
      expected.push_back(fill == std::string("1") ? "loaded " + id
                                                  : "loadFailed " + id + " NoFill");
    }
    EXPECT_EQ(got, expected);
  }
}

// The answers of 40 loads on the default network (one in ten fails), for a given seed.
Strings defaultNetworkAnswers(std::uint64_t seed) {
  // No settings file is written, so the default fill rate of 0.9 applies. The seed is then the
  // only thing that differs between runs.
  engine::testing::Harness::Options options;
  options.seed = seed;
  engine::testing::Harness run(options);
  auto& ads = sdk::ads::mediation();
  Strings got;
  recordEvents(ads.rewarded(), got);
  ads.setSdkKey(kSdkKey);
  ads.initialize();
  run.stepSeconds(1);
  for (int i = 0; i < 40; ++i) {
    ads.rewarded().load(kRewarded + std::to_string(i));
    run.stepSeconds(2.1);
  }
  return got;
}

TEST(AdsNetwork, TheSameSeedFailsTheSameLoads) {
  Strings first = defaultNetworkAnswers(7);
  EXPECT_EQ(first, defaultNetworkAnswers(7));
  ASSERT_EQ(first.size(), 40u);
  auto failures = std::count_if(first.begin(), first.end(),
                                [](const std::string& e) { return e.starts_with("loadFailed"); });
  // About 4 failures in 40 are expected. The range of 1 to 11 shows that loads do fail, but not
  // far too often.
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 12);
}

TEST_F(AdsTest, ALoadBeforeTheSdkIsInitialisedFailsAtTheNextFrameNotInsideTheCall) {
  ads().rewarded().load(kRewarded);
  EXPECT_TRUE(events.empty());
  h.step();
  EXPECT_EQ(events, Strings{"loadFailed " + kRewarded + " NotInitialized"});

  events.clear();
  ads().setSdkKey(kSdkKey);
  ads().initialize();
  // Calling initialize() is not enough: until the "initialized" event arrives, a load still fails
  // with NotInitialized.
  ads().rewarded().load(kRewarded);
  h.step();
  EXPECT_EQ(events, Strings{"loadFailed " + kRewarded + " NotInitialized"});
  h.stepSeconds(1);
  EXPECT_EQ(events.back(), "initialized");
}

TEST_F(AdsTest, ALoadWhileOneIsUnderWayIsAnsweredOnce) {
  writeSettings(R"({"fillRate": 1})");
  start();
  ads().interstitials().load(kInterstitial);
  h.stepSeconds(1);
  // Requested one second into the first load. A separate load would answer at 3 seconds, within
  // the time stepped below, and would show as a second event.
  ads().interstitials().load(kInterstitial);
  h.stepSeconds(3);
  ads().interstitials().load(kInterstitial);  // already holds one: nothing new
  h.stepSeconds(3);
  EXPECT_EQ(events, Strings{"loaded " + kInterstitial});
}

TEST_F(AdsTest, EachEngineStartsWithAFreshSdk) {
  writeSettings(R"({"fillRate": 1})");
  start();
  {
    // While this second engine lives, mediation() gives its SDK, not the one the fixture has
    // started. It was never initialised, hence the NotInitialized answer.
    engine::testing::Harness next;
    Strings got;
    sdk::ads::mediation().initialized.add(
        [&](const sdk::ads::SdkConfiguration&) { got.push_back("initialized"); });
    sdk::ads::mediation().rewarded().load(kRewarded);
    // Attached after load() and still in time, because the failure is reported at the next frame.
    sdk::ads::mediation().rewarded().loadFailed.add(
        [&](const std::string&, const sdk::ads::ErrorInfo& e) {
          got.push_back(std::string(toString(e.code)));
        });
    next.step();
    EXPECT_EQ(got, Strings{"NotInitialized"});
  }
  // The first engine's SDK is untouched by the second.
  ads().interstitials().load(kInterstitial);
  h.stepSeconds(2.1);
  EXPECT_EQ(events, Strings{"loaded " + kInterstitial});
}

}  // namespace
