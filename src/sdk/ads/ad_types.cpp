/*
 * Names error codes for logs; the views returned point at string literals, so they stay valid.
 */
#include "sdk/ads/ad_types.h"

namespace sdk::ads {

std::string_view toString(ErrorCode code) {
  switch (code) {
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::NotInitialized:
      return "NotInitialized";
    case ErrorCode::AdsDisabled:
      return "AdsDisabled";
    case ErrorCode::AdNotReady:
      return "AdNotReady";
    case ErrorCode::AdAlreadyShowing:
      return "AdAlreadyShowing";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace sdk::ads
