#pragma once
// The advert components: Ads_CP starts the SDK and keeps one interstitial loaded, JL keeps one
// rewarded advert loaded, Hengfu creates a banner.

#include "engine/component.h"

#include <string>

class Ads_CP : public engine::Component {
  ENGINE_COMPONENT(Ads_CP)

 public:
  // The interstitial ad unit id, from the build's advert configuration.
  static inline std::string adUnitId;
  int retryAttempt = 0;

  void InitializeInterstitialAds();
  void LoadInterstitial();

 protected:
  void onCreate() override;
};

class JL : public engine::Component {
  ENGINE_COMPONENT(JL)

 public:
  // The rewarded ad unit id, from the build's advert configuration.
  static inline std::string adUnitId;
  int retryAttempt = 0;

  void InitializeRewardedAds();
  void LoadRewardedAd();

 protected:
  void onCreate() override;
};

class Hengfu : public engine::Component {
  ENGINE_COMPONENT(Hengfu)

 public:
  std::string bannerAdUnitId;
  Hengfu();

  void InitializeBannerAds();
};
