#pragma once
// What the ad-mediation SDK's events carry.

#include <string>
#include <string_view>

namespace sdk::ads {

enum class AdFormat { Interstitial, Rewarded };

// What the SDK-initialised event reports. Not successfully initialised: adverts are disabled
// (a bad SDK key or network settings file) and no load will succeed.
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

// The advert an event is about.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  // What showing the advert earned, in US dollars.
  double revenue = 0;
};

enum class ErrorCode {
  // The network had no advert for the request.
  NoFill,
  // The request came before the SDK reported that it is initialised.
  NotInitialized,
  // The SDK key or the network settings are unusable; nothing loads.
  AdsDisabled,
  // Show was asked for an ad unit without a loaded advert.
  AdNotReady,
  // Show was asked while another full-screen advert is on screen.
  AdAlreadyShowing,
};

// The code's name, as written in logs ("NoFill", ...).
std::string_view toString(ErrorCode code);

struct ErrorInfo {
  ErrorCode code = ErrorCode::NoFill;
  std::string message;
};

// What watching a rewarded advert to the end earned.
struct Reward {
  std::string label;
  int amount = 0;
};

enum class BannerPosition { BottomCenter };

}  // namespace sdk::ads
