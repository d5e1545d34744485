/*
 * Records what the ad SDK draws and raises, and gives ad tests a ready engine. The fixture
 * installs a FakeAdScreen, which adds an entry to a ScreenRecord for each overlay or banner opened
 * and hands back a view that updates that entry. Listeners added by recordEvents turn the events
 * of both formats into text lines in one shared vector. A test normally calls start, then loadOne,
 * both of which empty that vector, so what follows holds just the lines of the step under test.
 */
#pragma once
// Plays the viewer of adverts: keeps what the SDK puts on screen and taps it as a player
// would, without the engine's UI.

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/fullscreen_ads.h"
#include "sdk/ads/mediation.h"

#include "testing/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ScreenRecord {
  struct Overlay {
    sdk::ads::AdInfo ad;
    // Kept so that a test can call them and so act as the viewer's tap.
    sdk::ads::AdScreen::OverlayActions actions;
    std::vector<int> countdown;
    // Turns false when the view is destroyed. The entry itself stays, so a closed overlay can
    // still be checked.
    bool open = true;
  };
  struct Banner {
    sdk::ads::BannerPosition position;
    std::optional<engine::Color> background;
  };
  std::vector<Overlay> overlays;
  std::vector<Banner> banners;
};

class FakeAdScreen : public sdk::ads::AdScreen {
 public:
  explicit FakeAdScreen(ScreenRecord& record) : record_(record) {}

  std::unique_ptr<sdk::ads::OverlayView> openOverlay(const sdk::ads::AdInfo& ad,
                                                     OverlayActions actions) override {
    record_.overlays.push_back({ad, std::move(actions), {}, true});
    // The view gets an index and not a pointer, since a later push_back may move the entries.
    // Indices stay right as long as nothing is erased from the record.
    return std::make_unique<Overlay>(record_, record_.overlays.size() - 1);
  }
  std::unique_ptr<sdk::ads::BannerView> openBanner(sdk::ads::BannerPosition position) override {
    record_.banners.push_back({position, std::nullopt});
    return std::make_unique<Banner>(record_, record_.banners.size() - 1);
  }

 private:
  class Overlay : public sdk::ads::OverlayView {
   public:
    Overlay(ScreenRecord& r, std::size_t i) : record_(r), index_(i) {}
    ~Overlay() override { record_.overlays[index_].open = false; }
    void showCountdown(int s) override { record_.overlays[index_].countdown.push_back(s); }

   private:
    ScreenRecord& record_;
    std::size_t index_;
  };
  class Banner : public sdk::ads::BannerView {
   public:
    Banner(ScreenRecord& r, std::size_t i) : record_(r), index_(i) {}
    void setBackgroundColor(engine::Color c) override { record_.banners[index_].background = c; }

   private:
    ScreenRecord& record_;
    std::size_t index_;
  };
  ScreenRecord& record_;
};

// Every event of an advert format as one short line, in the order raised.
inline void recordEvents(sdk::ads::FullscreenAds& ads, std::vector<std::string>& out) {
  using sdk::ads::AdInfo;
  using sdk::ads::ErrorInfo;
  // The listeners keep a reference to `out`, so it must live for as long as events can be raised.
  ads.loaded.add([&](const std::string& id, const AdInfo&) { out.push_back("loaded " + id); });
  ads.loadFailed.add([&](const std::string& id, const ErrorInfo& e) {
    out.push_back("loadFailed " + id + " " + std::string(toString(e.code)));
  });
  ads.displayed.add(
      [&](const std::string& id, const AdInfo&) { out.push_back("displayed " + id); });
  ads.displayFailed.add([&](const std::string& id, const ErrorInfo& e, const AdInfo&) {
    out.push_back("displayFailed " + id + " " + std::string(toString(e.code)));
  });
  ads.clicked.add([&](const std::string& id, const AdInfo&) { out.push_back("clicked " + id); });
  ads.hidden.add([&](const std::string& id, const AdInfo&) { out.push_back("hidden " + id); });
  ads.revenuePaid.add(
      [&](const std::string& id, const AdInfo&) { out.push_back("revenuePaid " + id); });
}

inline void recordEvents(sdk::ads::RewardedAds& ads, std::vector<std::string>& out) {
  // The cast picks the overload for the base class; without it this function would call itself
  // without end.
  recordEvents(static_cast<sdk::ads::FullscreenAds&>(ads), out);
  ads.rewardReceived.add(
      [&](const std::string& id, const sdk::ads::Reward& r, const sdk::ads::AdInfo&) {
        // A reward labelled "coins" with amount 5 gives a line that ends in "coins 5".
        out.push_back("rewardReceived " + id + " " + r.label + " " + std::to_string(r.amount));
      });
}

// An SDK key of the right form (86 letters, digits, '-' and '_').
inline const std::string kSdkKey =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv";
// Event lines carry the id but not the format, so the two ids must differ for a test to tell
// interstitial lines from rewarded ones.
inline const std::string kInterstitial = "0123456789abcdef";
inline const std::string kRewarded = "fedcba9876543210";

// A fresh engine with the SDK drawing on a FakeAdScreen and every event recorded.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    ads().setScreen(std::make_unique<FakeAdScreen>(screen));
    recordEvents(ads().interstitials(), events);
    recordEvents(ads().rewarded(), events);
    ads().initialized.add([this](const sdk::ads::SdkConfiguration& c) {
      events.push_back(c.isSuccessfullyInitialized ? "initialized" : "initialized, disabled");
    });
  }

  sdk::ads::Mediation& ads() { return sdk::ads::mediation(); }

  void writeSettings(std::string_view json) {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(h.dataDir() / "ads.json", std::ios::binary) << json;
  }

  // Initialises the SDK and waits until it says so.
  void start() {
    ads().setSdkKey(kSdkKey);
    ads().initialize();
    h.stepSeconds(1);
    // Drops the "initialized" line, so tests that check it must initialise the SDK themselves.
    events.clear();
  }

  // Loads an advert on a network that always fills and waits for it.
  void loadOne(sdk::ads::FullscreenAds& format, const std::string& id) {
    format.load(id);
    h.stepSeconds(2.1);
    // A failed assertion leaves this helper but not the calling test, and keeps the events
    // gathered so far.
    ASSERT_TRUE(format.isReady(id));
    events.clear();
  }

  // Declared before the harness and so destroyed after it: a view that dies with the engine can
  // still write to its entry.
  ScreenRecord screen;
  engine::testing::Harness h;
  std::vector<std::string> events;
};
