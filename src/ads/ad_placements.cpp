/*
 * Connects three advert components to the mediation SDK. For interstitial and rewarded adverts the
 * SDK's events drive a loop: a failed load is retried after a growing delay, and an advert that
 * closes or cannot be shown starts the next load. Ads_CP sets the key and initializes the SDK, and
 * begins loading on the initialized event; JL subscribes and loads straight from its onCreate.
 * Handlers that touch a component hold an engine::Ref and test it before use.
 */
#include "ads/ad_placements.h"

#include "ads/ad_config.h"
#include "engine/log.h"
#include "engine/type_builder.h"
#include "sdk/ads/mediation.h"

#include <algorithm>
#include <cmath>

ENGINE_DESCRIBE(Ads_CP) {
  t.field("retryAttempt", &Ads_CP::retryAttempt);
  t.method("InitializeInterstitialAds", &Ads_CP::InitializeInterstitialAds);
  // The name is the string that the failed-load handler passes to invoke, so the two must be
  // changed together.
  t.method("LoadInterstitial", &Ads_CP::LoadInterstitial);
}

ENGINE_DESCRIBE(JL) {
  t.field("retryAttempt", &JL::retryAttempt);
  t.method("InitializeRewardedAds", &JL::InitializeRewardedAds);
  t.method("LoadRewardedAd", &JL::LoadRewardedAd);
}

ENGINE_DESCRIBE(Hengfu) {
  t.field("bannerAdUnitId", &Hengfu::bannerAdUnitId);
  t.method("InitializeBannerAds", &Hengfu::InitializeBannerAds);
}

namespace {

// 2, 4, 8, 16, 32, then 64 seconds for every later consecutive failure.
float retryDelay(int attempt) {
  // The cap is on the exponent, so attempt 9 still gives 2^6 = 64. Callers count the failure
  // first, so the lowest attempt is 1.
  return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

// The ad unit ids are known once the configuration has been read.
void takeAdUnitIds() {
  // Ads_CP and JL both call this, so whichever is created first fills in both ids. Without a
  // usable configuration the ids are left as they were.
  if (const auto& config = GameAdConfig()) {
    Ads_CP::adUnitId = config->interstitialAdUnitId;
    JL::adUnitId = config->rewardedAdUnitId;
  }
}

}  // namespace

void Ads_CP::onCreate() {
  takeAdUnitIds();
  auto& sdk = sdk::ads::mediation();
  engine::Ref<Ads_CP> self(this);
  // The handler is added before initialize is called, so the event cannot be missed even if it is
  // raised during that call.
  sdk.initialized.add([self](const sdk::ads::SdkConfiguration&) {
    if (auto* ads = self.get()) ads->InitializeInterstitialAds();
  });
  // Without a usable configuration the SDK gets no key and keeps adverts off.
  sdk.setSdkKey(GameAdConfig() ? GameAdConfig()->sdkKey : std::string());
  sdk.initialize();
}

// Meant to run once per component: each call adds another set of handlers, and with two sets one
// failure would raise retryAttempt by 2.
void Ads_CP::InitializeInterstitialAds() {
  auto& ads = sdk::ads::mediation().interstitials();
  engine::Ref<Ads_CP> self(this);
  ads.loaded.add([self](const std::string&, const sdk::ads::AdInfo&) {
    if (auto* c = self.get()) {
      engine::log::info("成功");
      c->retryAttempt = 0;
    }
  });
  ads.loadFailed.add([self](const std::string&, const sdk::ads::ErrorInfo& error) {
    if (auto* c = self.get()) {
      engine::log::info(std::string(sdk::ads::toString(error.code)));
      engine::log::info(error.message);
      // Counted before the delay is worked out: the first failure waits 2 seconds, the second 4. A
      // successful load sets the count back to 0.
      c->retryAttempt += 1;
      c->invoke("LoadInterstitial", retryDelay(c->retryAttempt));
    }
  });
  ads.displayed.add([](const std::string&, const sdk::ads::AdInfo&) {});
  ads.clicked.add([](const std::string&, const sdk::ads::AdInfo&) {});
  ads.hidden.add([self](const std::string&, const sdk::ads::AdInfo&) {
    if (auto* c = self.get()) c->LoadInterstitial();
  });
  ads.displayFailed.add(
      [self](const std::string&, const sdk::ads::ErrorInfo&, const sdk::ads::AdInfo&) {
        // This load starts at once and leaves retryAttempt alone; the delay applies only to loads
        // that fail.
        if (auto* c = self.get()) c->LoadInterstitial();
      });
  LoadInterstitial();
}

void Ads_CP::LoadInterstitial() {
  sdk::ads::mediation().interstitials().load(adUnitId);
}

void JL::onCreate() {
  takeAdUnitIds();
  InitializeRewardedAds();
}

void JL::InitializeRewardedAds() {
  auto& ads = sdk::ads::mediation().rewarded();
  engine::Ref<JL> self(this);
  ads.loaded.add([self](const std::string&, const sdk::ads::AdInfo&) {
    if (auto* c = self.get()) c->retryAttempt = 0;
  });
  ads.loadFailed.add([self](const std::string&, const sdk::ads::ErrorInfo&) {
    if (auto* c = self.get()) {
      c->retryAttempt += 1;
      // JL keeps its own count, so failed interstitial loads do not lengthen the waits for
      // rewarded adverts.
      c->invoke("LoadRewardedAd", retryDelay(c->retryAttempt));
    }
  });
  ads.displayed.add([](const std::string&, const sdk::ads::AdInfo&) {});
  ads.clicked.add([](const std::string&, const sdk::ads::AdInfo&) {});
  ads.revenuePaid.add([](const std::string&, const sdk::ads::AdInfo&) {});
  ads.hidden.add([self](const std::string&, const sdk::ads::AdInfo&) {
    if (auto* c = self.get()) c->LoadRewardedAd();
  });
  ads.displayFailed.add(
      [self](const std::string&, const sdk::ads::ErrorInfo&, const sdk::ads::AdInfo&) {
        if (auto* c = self.get()) c->LoadRewardedAd();
      });
  // The reward is granted by the button that offers it, not here.
  ads.rewardReceived.add(
      [](const std::string&, const sdk::ads::Reward&, const sdk::ads::AdInfo&) {});
  LoadRewardedAd();
}

void JL::LoadRewardedAd() {
  sdk::ads::mediation().rewarded().load(adUnitId);
}

Hengfu::Hengfu() {
  if (const auto& config = GameAdConfig()) bannerAdUnitId = config->bannerAdUnitId;
}

void Hengfu::InitializeBannerAds() {
  auto& banners = sdk::ads::mediation().banners();
  // The banner is created first because the colour is then set on it through the same id.
  banners.create(bannerAdUnitId, sdk::ads::BannerPosition::BottomCenter);
  banners.setBackgroundColor(bannerAdUnitId, {0, 0, 0, 1});
}
