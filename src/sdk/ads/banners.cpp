/*
 * Records banners by ad unit and leaves opening them to the per-frame step, once the SDK is ready.
 * They can therefore be created and coloured earlier.
 */
#include "sdk/ads/banners.h"

#include "engine/log.h"

namespace sdk::ads {

void Banners::create(const std::string& adUnitId, BannerPosition position) {
  if (banners_.contains(adUnitId)) {
    engine::log::warningf("ads: ad unit {} already has a banner", adUnitId);
    return;
  }
  banners_[adUnitId] = Banner{position, std::nullopt, nullptr};
}

void Banners::setBackgroundColor(const std::string& adUnitId, engine::Color color) {
  auto banner = banners_.find(adUnitId);
  if (banner == banners_.end()) {
    engine::log::errorf("ads: no banner was created for ad unit {}", adUnitId);
    return;
  }
  // Stored even when a view is open or still to come; frame() applies it on opening.
  banner->second.background = color;
  if (banner->second.view) banner->second.view->setBackgroundColor(color);
}

void Banners::frame() {
  if (services_.state != SdkState::Ready) return;
  for (auto& [id, banner] : banners_) {
    // Banners already open are passed over, so later frames only open those added since.
    if (banner.view) continue;
    banner.view = services_.screen->openBanner(banner.position);
    if (banner.background) banner.view->setBackgroundColor(*banner.background);
  }
}

}  // namespace sdk::ads
