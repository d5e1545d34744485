#pragma once
// How adverts appear on screen. The SDK's logic (fullscreen_ads.h, banners.h) decides what
// happens; an AdScreen only draws it and reports the player's taps, so the logic runs the same
// with the engine's UI or with a stand-in in tests.

#include "sdk/ads/ad_types.h"

#include "engine/math.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk::ads {

// The words an advert's overlay shows: the SDK's own English until the app gives its own (in
// the player's language).
struct OverlayTexts {
  std::string advert = "Advert";
  std::string rewardedAdvert = "Rewarded advert";
  // "{0}" stands for the whole seconds left.
  std::string rewardIn = "Reward in {0} s";
  std::string rewardEarned = "Reward earned";
  std::string close = "Close";
};

// A full-screen advert on screen; closing it destroys the view.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  // A rewarded advert's countdown: whole seconds until the reward is earned; 0 once earned.
  virtual void showCountdown(int secondsLeft) = 0;
};

// A banner strip on screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void setBackgroundColor(engine::Color color) = 0;
};

// Views may outlive the screen that made them (the SDK's screen can be replaced while one is
// open), so they must not depend on it.
class AdScreen {
 public:
  // What the player does to an overlay.
  struct OverlayActions {
    // A tap on the advert anywhere but its close button.
    std::function<void()> tapped;
    std::function<void()> closeTapped;
  };

  virtual ~AdScreen() = default;
  // Covers the screen with the advert, above everything the game shows.
  virtual std::unique_ptr<OverlayView> openOverlay(const AdInfo& ad, OverlayActions actions) = 0;
  // The words of overlays opened from now on.
  virtual void setOverlayTexts(OverlayTexts texts) { (void)texts; }
  virtual std::unique_ptr<BannerView> openBanner(BannerPosition position) = 0;
};

}  // namespace sdk::ads
