/*
 * Ties the advert formats to the engine's clock and random source, and answers whether a load may
 * start and whether it gets an advert.
 */
#include "sdk/ads/ad_services.h"

#include "engine/engine.h"
#include "engine/random.h"

namespace sdk::ads {

// The engine is kept by reference, along with its clock and random source, so it must outlive this
// object.
AdServices::AdServices(engine::Engine& host, std::unique_ptr<AdScreen> adScreen)
    : engine(host),
      time(host.time()),
      random(host.random()),
      actions(host.time()),
      screen(std::move(adScreen)) {}

double AdServices::now() const {
  return time.unscaledTime();
}

std::optional<ErrorInfo> AdServices::loadRefusal() const {
  switch (state) {
    case SdkState::NotStarted:
    case SdkState::Starting:
      return ErrorInfo{ErrorCode::NotInitialized, "the SDK has not finished initialising"};
    case SdkState::Disabled:
      return ErrorInfo{ErrorCode::AdsDisabled,
                       "adverts are disabled (see the error logged at initialisation)"};
    case SdkState::Ready:
      break;
  }
  return std::nullopt;
}

bool AdServices::fills() {
  // The comparison is strict: at a rate of 0.25 a draw of 0.2 fills and one of 0.25 does not, and
  // a rate of 0 never fills.
  const bool drawn = static_cast<double>(random.value()) < network.fillRate;
  // The draw can come out at exactly 1, which must still fill at a fill rate of 1.
  return drawn || network.fillRate >= 1;
}

}  // namespace sdk::ads
