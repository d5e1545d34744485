#include "ads/ad_requests.h"

#include "sdk/ads/mediation.h"

bool IsRewardedAdReady(const std::string& adUnitId) {
  return sdk::ads::mediation().rewarded().isReady(adUnitId);
}

void ShowRewardedAd(const std::string& adUnitId) {
  sdk::ads::mediation().rewarded().show(adUnitId);
}

bool IsInterstitialReady(const std::string& adUnitId) {
  return sdk::ads::mediation().interstitials().isReady(adUnitId);
}

void ShowInterstitial(const std::string& adUnitId) {
  sdk::ads::mediation().interstitials().show(adUnitId);
}
