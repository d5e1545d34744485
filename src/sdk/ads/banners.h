#pragma once
// Banner adverts: strips at a screen position, shown from the moment the SDK is initialised
// with adverts enabled. Nothing hides or destroys a banner once made.

#include "sdk/ads/ad_services.h"

#include "engine/math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk::ads {

class Banners {
 public:
  explicit Banners(AdServices& services) : services_(services) {}

  // A second banner for the same ad unit is a warning and changes nothing.
  void create(const std::string& adUnitId, BannerPosition position);
  // A colour for an ad unit without a banner is an error line.
  void setBackgroundColor(const std::string& adUnitId, engine::Color color);

  // The SDK's step, once a frame: banners appear once adverts are enabled.
  void frame();

 private:
  struct Banner {
    BannerPosition position;
    std::optional<engine::Color> background;
    std::unique_ptr<BannerView> view;
  };

  AdServices& services_;
  std::map<std::string, Banner, std::less<>> banners_;
};

}  // namespace sdk::ads
