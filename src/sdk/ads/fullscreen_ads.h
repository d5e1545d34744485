#pragma once
// Interstitial and rewarded adverts by ad unit id: loading through the simulated network, the
// is-ready test, and showing one advert on an overlay from display to close.
//
// Every event is raised from the SDK's step in a frame, never inside the call that causes it.
// A shown advert raises, in order: displayed, revenuePaid, clicked for each tap on it (not on
// its close button), then hidden once closed. A rewarded advert counts down while on screen
// and raises rewardReceived when the countdown ends; closed earlier, it earns nothing.
//
// As on a phone, where an advert's screen covers the app, the engine's application is paused
// (PauseReason::Covered) from show to close; the advert runs on the unscaled clock meanwhile.

#include "engine/event.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/ad_types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk::ads {

class FullscreenAds {
 public:
  FullscreenAds(AdFormat format, AdServices& services);
  virtual ~FullscreenAds();
  FullscreenAds(const FullscreenAds&) = delete;
  FullscreenAds& operator=(const FullscreenAds&) = delete;

  engine::Event<const std::string&, const AdInfo&> loaded;
  engine::Event<const std::string&, const ErrorInfo&> loadFailed;
  engine::Event<const std::string&, const AdInfo&> displayed;
  engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
  engine::Event<const std::string&, const AdInfo&> clicked;
  engine::Event<const std::string&, const AdInfo&> hidden;
  engine::Event<const std::string&, const AdInfo&> revenuePaid;

  // Asks the network for an advert: loaded or loadFailed follows once the load delay has
  // passed, or at the SDK's next step when it cannot load at all (not initialised yet,
  // adverts disabled). A request for an ad unit that is already loading is answered by that
  // load; one for an ad unit that holds an advert changes nothing.
  void load(const std::string& adUnitId);
  // The ad unit holds a loaded advert that has not been shown.
  bool isReady(const std::string& adUnitId) const;
  // Shows the ad unit's loaded advert, which is used up at once. Without one, or while another
  // advert is on screen, displayFailed follows and nothing shows.
  void show(const std::string& adUnitId);

  // The SDK's step, once a frame.
  void frame();

 protected:
  // Seconds a rewarded advert must stay on screen to earn its reward.
  static constexpr double kRewardedWatchSeconds = 5;

  FullscreenAds(AdFormat format, AdServices& services, double watchSeconds);
  // The countdown of a shown advert ended.
  virtual void watchedToEnd(const AdInfo& ad);

 private:
  enum class UnitState { Loading, Ready };
  struct Showing {
    AdInfo ad;
    std::unique_ptr<OverlayView> view;
    // When the advert is watched to the end; nothing once it is, or for interstitials.
    std::optional<double> watchedAt;
    int secondsShown = -1;
    bool closing = false;
  };

  AdInfo describe(const std::string& adUnitId) const;
  void finishLoad(const std::string& adUnitId);
  void tapped();
  void closeTapped();
  void close();
  void updateCountdown();

  const AdFormat format_;
  AdServices& services_;
  const std::optional<double> watchSeconds_;
  std::map<std::string, UnitState, std::less<>> units_;
  std::optional<Showing> showing_;
};

class RewardedAds : public FullscreenAds {
 public:
  explicit RewardedAds(AdServices& services);

  engine::Event<const std::string&, const Reward&, const AdInfo&> rewardReceived;

 protected:
  void watchedToEnd(const AdInfo& ad) override;
};

}  // namespace sdk::ads
