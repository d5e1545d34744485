// The SDK's own screen: adverts and banners as objects of the engine's UI, tapped through the
// real input path.

#include "fake_ad_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Leaves the SDK's built-in screen in place by not calling setScreen(). The constructor
// initialises the SDK and waits a second for it. Events are not cleared after loading here, so the
// lists compared in full begin with the "loaded" line.
class AdsOnScreen : public ::testing::Test {
 protected:
  AdsOnScreen() {
    std::ofstream(h.dataDir() / "ads.json") << R"({"fillRate": 1})";
    recordEvents(ads().interstitials(), events);
    recordEvents(ads().rewarded(), events);
    ads().setSdkKey(kSdkKey);
    ads().initialize();
    h.stepSeconds(1);
  }
  sdk::ads::Mediation& ads() { return sdk::ads::mediation(); }

  // A full-screen game button under everything, counting its clicks.
  int* gameButtonUnderneath() {
    auto& canvas = h.scene().createObject("GameCanvas");
    canvas.addComponent<engine::RectTransform>();
    // The high sorting order puts the game's canvas in competition with the advert's: the overlay
    // has to win the tap even against 100.
    canvas.addComponent<engine::Canvas>().sortingOrder = 100;
    auto& button = h.scene().createObject("GameButton", &canvas.transform());
    auto& rt = button.addComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap reaches it wherever nothing lies above.
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    button.addComponent<engine::Image>();
    button.addComponent<engine::Button>().addListener([this] { ++gameClicks; });
    return &gameClicks;
  }

  void tapAt(engine::Vec2 p) {
    h.tap(p);
    // The SDK acts on a tap in a later frame than the button's callback, so events and the closing
    // of the overlay are only visible after this step.
    h.step();
  }

  engine::testing::Harness h;
  Strings events;
  int gameClicks = 0;
};

// The centre of a screen of 1080 by 1920, with y growing upwards: the close button at the top has
// y = 1820.
constexpr engine::Vec2 kScreenCentre{540, 960};
// Inside the close button in the top right corner.
constexpr engine::Vec2 kCloseButton{980, 1820};

TEST_F(AdsOnScreen, AnAdvertCoversTheGameTakesItsTapsAndClosesFromItsButton) {
  gameButtonUnderneath();
  ads().interstitials().load(kInterstitial);
  h.stepSeconds(2.1);
  ads().interstitials().show(kInterstitial);
  h.step();
  ASSERT_NE(h.find("[AdOverlay]"), nullptr);

  tapAt(kScreenCentre);
  EXPECT_EQ(gameClicks, 0);
  tapAt(kCloseButton);
  EXPECT_EQ(h.find("[AdOverlay]"), nullptr);
  EXPECT_EQ(events, (Strings{"loaded " + kInterstitial, "displayed " + kInterstitial,
                             "revenuePaid " + kInterstitial, "clicked " + kInterstitial,
                             "hidden " + kInterstitial}));

  // The same tap as before the close now reaches the game, which shows that the advert had blocked
  // the first one and that the button does work.
  tapAt(kScreenCentre);
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdsOnScreen, ARewardedAdvertShowsItsCountdown) {
  ads().rewarded().load(kRewarded);
  h.stepSeconds(2.1);
  ads().rewarded().show(kRewarded);
  h.step();
  auto* countdown = h.find("[AdOverlay]/Advert/Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->getComponent<engine::Text>()->text(), "Reward in 5 s");
  // The countdown pointer is still good here because the overlay stays open and only its text
  // changes. It must not be used after the close button is tapped.
  h.stepSeconds(5);
  EXPECT_EQ(countdown->getComponent<engine::Text>()->text(), "Reward earned");
  tapAt(kCloseButton);
  EXPECT_EQ(events.back(), "hidden " + kRewarded);
  EXPECT_EQ(events[events.size() - 2], "rewardReceived " + kRewarded + " reward 1");
}

TEST_F(AdsOnScreen, AnAdvertSpeaksTheWordsTheAppGaveIt) {
  // The order matters. The second text becomes the title of a rewarded advert, the third the
  // countdown with the seconds in place of {0}, the fourth the line once the reward is earned and
  // the fifth the close label.
  ads().setOverlayTexts({"广告", "奖励广告", "{0} 秒后获得奖励", "已获得奖励", "关闭"});
  ads().rewarded().load(kRewarded);
  h.stepSeconds(2.5);
  ads().rewarded().show(kRewarded);
  h.step();
  auto textOf = [&](const char* path) {
    engine::GameObject* go = h.find(path);
    // A path that finds no object gives a readable text, so the comparison fails with a message
    // instead of the test crashing on a null pointer.
    return go ? go->getComponent<engine::Text>()->text() : std::string("(missing)");
  };
  EXPECT_EQ(textOf("[AdOverlay]/Advert/Title"), "奖励广告");
  EXPECT_EQ(textOf("[AdOverlay]/Advert/Countdown"), "5 秒后获得奖励");
  // The screen puts the cross in front of the label itself; the app's text holds only the word.
  EXPECT_EQ(textOf("[AdOverlay]/Close/Label"), "× 关闭");
  h.stepSeconds(5.1);
  EXPECT_EQ(textOf("[AdOverlay]/Advert/Countdown"), "已获得奖励");

  // A translation whose placeholder is broken still shows the seconds.
  tapAt(kCloseButton);
  ads().setOverlayTexts({"Ad", "Ad", "Reward in {x} s", "Done", "Close"});
  ads().rewarded().load(kRewarded);
  h.stepSeconds(2.5);
  ads().rewarded().show(kRewarded);
  h.step();
  // {x} is not the placeholder the SDK fills in, so the text stays as given and the seconds are
  // added in brackets.
  EXPECT_EQ(textOf("[AdOverlay]/Advert/Countdown"), "Reward in {x} s (5 s)");
}

TEST_F(AdsOnScreen, ABannerIsAStripAcrossTheBottomInItsColour) {
  ads().banners().create("00000000000000aa", sdk::ads::BannerPosition::BottomCenter);
  ads().banners().setBackgroundColor("00000000000000aa", {0, 0, 0, 1});
  h.step();
  auto& ui = h.engine().ui();
  auto* strip = ui.raycast(h.scene(), {540, 20});
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->name(), "Banner");
  // These probes measure the strip: it is hit 5 pixels from either side of the 1080 and at a
  // height of 140, but not at 160, so its top edge lies between those two heights.
  EXPECT_EQ(ui.raycast(h.scene(), {5, 140}), strip);
  EXPECT_EQ(ui.raycast(h.scene(), {1075, 140}), strip);
  EXPECT_EQ(ui.raycast(h.scene(), {540, 160}), nullptr);
  EXPECT_EQ(strip->getComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));
}

}  // namespace
