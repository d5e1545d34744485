/*
 * Takes one format of full-screen advert from load to close. An ad unit id goes from absent to
 * Loading to Ready in units_, and drops out when its load fails or its advert is shown; showing_
 * holds the one advert on screen. load, show and the view's callbacks queue their events in
 * services_.actions, while the end of a countdown is noticed in frame(). The services are shared
 * between instances, so the fullscreenOnScreen flag keeps two of them from showing at once.
 */
#include "sdk/ads/fullscreen_ads.h"

#include "engine/engine.h"

#include <cmath>

namespace sdk::ads {

namespace {

// What the simulated network pays for one advert shown, in US dollars.
double revenueOf(AdFormat format) {
  return format == AdFormat::Rewarded ? 0.012 : 0.004;
}

}  // namespace

FullscreenAds::FullscreenAds(AdFormat format, AdServices& services)
    : format_(format), services_(services) {}

FullscreenAds::FullscreenAds(AdFormat format, AdServices& services, double watchSeconds)
    : format_(format), services_(services), watchSeconds_(watchSeconds) {}

FullscreenAds::~FullscreenAds() = default;

void FullscreenAds::watchedToEnd(const AdInfo&) {}

AdInfo FullscreenAds::describe(const std::string& adUnitId) const {
  return {adUnitId, format_, "Simulated network", revenueOf(format_)};
}

void FullscreenAds::load(const std::string& adUnitId) {
  // Tested before units_ is touched, so a refused load leaves no entry that would block a later
  // request.
  if (auto refusal = services_.loadRefusal()) {
    services_.actions.after(
        0, [this, adUnitId, error = *refusal] { loadFailed.raise(adUnitId, error); });
    return;
  }
  if (units_.contains(adUnitId)) return;
  units_[adUnitId] = UnitState::Loading;
  services_.actions.after(services_.network.loadDelaySeconds,
                          [this, adUnitId] { finishLoad(adUnitId); });
}

void FullscreenAds::finishLoad(const std::string& adUnitId) {
  if (services_.fills()) {
    // Stored before the event, so a handler that calls show() at once finds the advert ready.
    units_[adUnitId] = UnitState::Ready;
    loaded.raise(adUnitId, describe(adUnitId));
  } else {
    // Erased before the event, so a handler can call load() again; a leftover Loading entry would
    // make it return early.
    units_.erase(adUnitId);
    loadFailed.raise(adUnitId,
                     {ErrorCode::NoFill, "no advert was available for ad unit " + adUnitId});
  }
}

bool FullscreenAds::isReady(const std::string& adUnitId) const {
  auto unit = units_.find(adUnitId);
  return unit != units_.end() && unit->second == UnitState::Ready;
}

void FullscreenAds::show(const std::string& adUnitId) {
  AdInfo ad = describe(adUnitId);
  std::optional<ErrorInfo> refusal;
  if (services_.fullscreenOnScreen)
    refusal = ErrorInfo{ErrorCode::AdAlreadyShowing, "another advert is on screen"};
  else if (!isReady(adUnitId))
    refusal = ErrorInfo{ErrorCode::AdNotReady, "ad unit " + adUnitId + " has no loaded advert"};
  if (refusal) {
    services_.actions.after(
        0, [this, ad, error = *refusal] { displayFailed.raise(ad.adUnitId, error, ad); });
    return;
  }
  units_.erase(adUnitId);
  services_.fullscreenOnScreen = true;
  services_.engine.setApplicationPaused(true, engine::PauseReason::Covered);
  Showing showing{ad, nullptr, std::nullopt};
  if (watchSeconds_) showing.watchedAt = services_.now() + *watchSeconds_;
  showing.view =
      services_.screen->openOverlay(ad, {[this] { tapped(); }, [this] { closeTapped(); }});
  showing_ = std::move(showing);
  // Puts the first number up now instead of leaving the text blank until the next frame().
  updateCountdown();
  services_.actions.after(0, [this, ad] {
    displayed.raise(ad.adUnitId, ad);
    revenuePaid.raise(ad.adUnitId, ad);
  });
}

void FullscreenAds::tapped() {
  if (!showing_ || showing_->closing) return;
  services_.actions.after(0, [this, ad = showing_->ad] { clicked.raise(ad.adUnitId, ad); });
}

// The view goes away at the SDK's next step rather than inside its own button's callback.
void FullscreenAds::closeTapped() {
  if (!showing_ || showing_->closing) return;
  // Until close() runs, taps and the countdown are ignored: a second press cannot queue another
  // close(), which would find showing_ empty.
  showing_->closing = true;
  services_.actions.after(0, [this] { close(); });
}

void FullscreenAds::close() {
  // The info is moved out before reset() destroys it, and the flag and pause are undone before
  // hidden is raised, so a handler can show the next advert.
  AdInfo ad = std::move(showing_->ad);
  showing_.reset();
  services_.fullscreenOnScreen = false;
  services_.engine.setApplicationPaused(false, engine::PauseReason::Covered);
  hidden.raise(ad.adUnitId, ad);
}

void FullscreenAds::frame() {
  updateCountdown();
}

void FullscreenAds::updateCountdown() {
  if (!showing_ || showing_->closing || !showing_->watchedAt) return;
  const double left = *showing_->watchedAt - services_.now();
  if (left <= 0) {
    // Cleared before the hook runs, so later frames return early and a showing earns its reward
    // once.
    showing_->watchedAt.reset();
    showing_->view->showCountdown(0);
    watchedToEnd(showing_->ad);
    return;
  }
  // Rounded up, so 4.2 s left shows 5 and 0.3 s shows 1; zero is left to the branch above.
  const int whole = static_cast<int>(std::ceil(left));
  if (whole != showing_->secondsShown) {
    showing_->secondsShown = whole;
    showing_->view->showCountdown(whole);
  }
}

RewardedAds::RewardedAds(AdServices& services)
    : FullscreenAds(AdFormat::Rewarded, services, kRewardedWatchSeconds) {}

void RewardedAds::watchedToEnd(const AdInfo& ad) {
  rewardReceived.raise(ad.adUnitId, Reward{"reward", 1}, ad);
}

}  // namespace sdk::ads
