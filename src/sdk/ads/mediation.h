#pragma once
// The ad-mediation SDK stand-in: an SDK key, initialisation with its initialised event,
// interstitial and rewarded adverts (fullscreen_ads.h) and banners (banners.h), served by a
// simulated network.
//
// The network's behaviour comes from "ads.json" in the persistent data folder
// (network_settings.h), read when the SDK is initialised. An SDK key that is not 86 letters,
// digits, '-' or '_', or a settings file that cannot be used, is one error line each; adverts
// are then disabled — every load fails with AdsDisabled, nothing is ever ready — and the game
// plays on.
//
// The SDK belongs to the running engine (per_engine.h): its clock times the network, its random
// source decides which loads fail, so runs with the same seed repeat.

#include "engine/event.h"
#include "engine/fwd.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/banners.h"
#include "sdk/ads/fullscreen_ads.h"

#include <memory>
#include <string>

namespace sdk::ads {

class Mediation {
 public:
  explicit Mediation(engine::Engine& engine);
  Mediation(const Mediation&) = delete;
  Mediation& operator=(const Mediation&) = delete;

  void setSdkKey(std::string key);
  // Checks the key, reads the network settings and, a moment later, raises `initialized`.
  // Loads asked for before then fail with NotInitialized. Calling it again changes nothing.
  void initialize();
  engine::Event<const SdkConfiguration&> initialized;

  FullscreenAds& interstitials() { return interstitials_; }
  RewardedAds& rewarded() { return rewarded_; }
  Banners& banners() { return banners_; }

  // Where adverts are drawn: the engine's UI unless replaced. Views already open stay with the
  // screen that made them.
  void setScreen(std::unique_ptr<AdScreen> screen);
  // The words of the adverts shown from now on, on this screen and later ones.
  void setOverlayTexts(OverlayTexts texts);

  // The SDK's step, once a frame in the engine's Input stage.
  void frame();

 private:
  AdServices services_;
  std::string sdkKey_;
  OverlayTexts texts_;
  FullscreenAds interstitials_;
  RewardedAds rewarded_;
  Banners banners_;
};

// The running engine's SDK, made on first use.
Mediation& mediation();

}  // namespace sdk::ads
