/*
 * Drives full-screen adverts and a banner through the mediation object and checks the events
 * raised, the overlays opened and the pausing of the engine. The fake screen records each overlay,
 * and the tests call the recorded actions in place of a player's taps. Events come out in a frame
 * after the call or tap that caused them, so the harness is stepped between acting and comparing.
 * start() and loadOne() clear the event list, so a comparison holds only what followed them.
 */
#include "fake_ad_screen.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class AdsShowing : public AdsTest {
 protected:
  // The settings file is written before start() initialises the SDK. loadOne() counts on each load
  // being filled, which is what the rate of 1 is for.
  void SetUp() override {
    writeSettings(R"({"fillRate": 1})");
    start();
  }
  // The newest overlay, looked up afresh on each call because a later push into the vector may
  // move its elements. At least one overlay must have been recorded, as back() on an empty vector
  // is undefined.
  ScreenRecord::Overlay& overlay() { return screen.overlays.back(); }
};

TEST_F(AdsShowing, AnInterstitialRaisesEveryEventInOrderFromShowToClose) {
  loadOne(ads().interstitials(), kInterstitial);
  ads().interstitials().show(kInterstitial);
  // Showing uses the advert up inside show() itself, before a frame has run.
  EXPECT_FALSE(ads().interstitials().isReady(kInterstitial));
  ASSERT_EQ(screen.overlays.size(), 1u);
  EXPECT_EQ(overlay().ad.adUnitId, kInterstitial);
  EXPECT_EQ(overlay().ad.format, sdk::ads::AdFormat::Interstitial);
  EXPECT_TRUE(events.empty()) << "raised inside show()";

  h.step();
  overlay().actions.tapped();
  overlay().actions.tapped();
  h.step();
  overlay().actions.closeTapped();
  // The fake view clears this flag in its destructor, so a true value here means the view still
  // lives while its own button's callback is running.
  EXPECT_TRUE(overlay().open) << "closed inside its own button's callback";
  overlay().actions.tapped();  // on an advert that is closing: not a click
  h.step();

  EXPECT_EQ(events, (Strings{"displayed " + kInterstitial, "revenuePaid " + kInterstitial,
                             "clicked " + kInterstitial, "clicked " + kInterstitial,
                             "hidden " + kInterstitial}));
  EXPECT_FALSE(overlay().open);
  // An interstitial has no reward to wait for, so its view is not sent a single countdown value.
  EXPECT_TRUE(overlay().countdown.empty());
}

TEST_F(AdsShowing, ARewardedAdvertWatchedToTheEndIsRewardedBeforeItIsHidden) {
  loadOne(ads().rewarded(), kRewarded);
  ads().rewarded().show(kRewarded);
  h.step();
  overlay().actions.tapped();
  // The countdown starts at 5, so 5.1 seconds runs past its end with a little to spare for how the
  // frame steps add up.
  h.stepSeconds(5.1);
  overlay().actions.closeTapped();
  h.step();

  EXPECT_EQ(events,
            (Strings{"displayed " + kRewarded, "revenuePaid " + kRewarded, "clicked " + kRewarded,
                     "rewardReceived " + kRewarded + " reward 1", "hidden " + kRewarded}));
  // One value for each whole second left, the 0 included: six values for five seconds.
  EXPECT_EQ(overlay().countdown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST_F(AdsShowing, ARewardedAdvertClosedBeforeTheEndEarnsNothing) {
  loadOne(ads().rewarded(), kRewarded);
  ads().rewarded().show(kRewarded);
  h.stepSeconds(2);
  overlay().actions.closeTapped();
  // Two of the five seconds had gone at the close. These five bring the total to seven, late
  // enough to reveal a countdown that went on after the close and paid out.
  h.stepSeconds(5);
  EXPECT_EQ(events,
            (Strings{"displayed " + kRewarded, "revenuePaid " + kRewarded, "hidden " + kRewarded}));
}

TEST_F(AdsShowing, AShownAdvertPausesTheApplicationUntilItIsClosed) {
  auto& engine = h.engine();
  ads().interstitials().show(kInterstitial);  // nothing loaded: nothing covers the game
  h.step();
  EXPECT_FALSE(engine.applicationPaused());
  loadOne(ads().rewarded(), kRewarded);
  ads().rewarded().show(kRewarded);
  // No frame is stepped between show() and this check: the pause takes effect inside the call.
  EXPECT_TRUE(engine.applicationPaused());
  const double gameTime = engine.time().time();
  h.stepSeconds(6);
  EXPECT_EQ(engine.time().time(), gameTime);
  EXPECT_EQ(overlay().countdown.back(), 0) << "the advert counts down on its own clock";
  overlay().actions.closeTapped();
  EXPECT_TRUE(engine.applicationPaused()) << "until the advert is gone";
  h.step();
  EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(AdsShowing, ShowingWithoutAnAdvertOrOverAnotherFailsAndShowsNothing) {
  ads().interstitials().show(kInterstitial);
  h.step();
  EXPECT_EQ(events, Strings{"displayFailed " + kInterstitial + " AdNotReady"});
  EXPECT_TRUE(screen.overlays.empty());

  // Both adverts are loaded before either is shown, because loadOne() clears the events that are
  // compared below.
  loadOne(ads().interstitials(), kInterstitial);
  loadOne(ads().rewarded(), kRewarded);
  ads().interstitials().show(kInterstitial);
  // This comes in the same frame as the first show(), before that advert has raised an event. The
  // screen counts as taken from the first call on.
  ads().rewarded().show(kRewarded);
  h.step();
  EXPECT_EQ(screen.overlays.size(), 1u);
  EXPECT_EQ(events, (Strings{"displayed " + kInterstitial, "revenuePaid " + kInterstitial,
                             "displayFailed " + kRewarded + " AdAlreadyShowing"}));
  // The refused advert is still there for later.
  EXPECT_TRUE(ads().rewarded().isReady(kRewarded));

  events.clear();
  overlay().actions.closeTapped();
  // Closing takes effect in a frame, so without this step the interstitial would still be up when
  // the rewarded advert is shown.
  h.step();
  ads().rewarded().show(kRewarded);
  h.step();
  EXPECT_EQ(events, (Strings{"hidden " + kInterstitial, "displayed " + kRewarded,
                             "revenuePaid " + kRewarded}));
}

TEST_F(AdsShowing, TheNextAdvertCanLoadAsSoonAsOneIsHidden) {
  // The handler asks for the next load from inside the hidden event, so load() has to accept the
  // id while the old advert is still finishing.
  ads().interstitials().hidden.add(
      [this](const std::string& id, const sdk::ads::AdInfo&) { ads().interstitials().load(id); });
  loadOne(ads().interstitials(), kInterstitial);
  ads().interstitials().show(kInterstitial);
  h.step();
  overlay().actions.closeTapped();
  h.step();
  // The same wait as in loadOne(), done by hand so that the events stay and the last of them can
  // be checked.
  h.stepSeconds(2.1);
  EXPECT_EQ(events.back(), "loaded " + kInterstitial);
  EXPECT_TRUE(ads().interstitials().isReady(kInterstitial));
}

TEST_F(AdsShowing, ABannerAppearsOnceTheSdkIsReadyWithItsColour) {
  // A second engine gives the test an SDK that is not initialised yet, which the fixture's own no
  // longer is. It has its own record, so the fixture's screen plays no part.
  engine::testing::Harness early;
  ScreenRecord record;
  auto& sdk = sdk::ads::mediation();
  sdk.setScreen(std::make_unique<FakeAdScreen>(record));
  sdk.banners().create("00000000000000aa", sdk::ads::BannerPosition::BottomCenter);
  sdk.banners().setBackgroundColor("00000000000000aa", {0, 0, 0, 1});
  early.step();
  // Both banner calls came before initialisation. They are held back, colour included, and carried
  // out once the SDK is ready.
  EXPECT_TRUE(record.banners.empty());

  sdk.setSdkKey(kSdkKey);
  sdk.initialize();
  early.stepSeconds(1);
  ASSERT_EQ(record.banners.size(), 1u);
  EXPECT_EQ(record.banners[0].position, sdk::ads::BannerPosition::BottomCenter);
  EXPECT_EQ(record.banners[0].background, (engine::Color{0, 0, 0, 1}));

  // Creating the same banner again adds no second one, and colouring an id that has no banner
  // makes none. Between them the two calls log one warning and one error.
  sdk.banners().create("00000000000000aa", sdk::ads::BannerPosition::BottomCenter);
  sdk.banners().setBackgroundColor("00000000000000bb", {1, 1, 1, 1});
  early.step();
  EXPECT_EQ(record.banners.size(), 1u);
  EXPECT_EQ(early.log().lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(early.log().lines(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
