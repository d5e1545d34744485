#include "ads/ad_requests.h"

#include "localization/localization_mgr.h"
#include "sdk/ads/mediation.h"

namespace {

// The advert's own words in the player's language, asked for each time one shows: the
// language may have changed since the last.
void useThePlayersLanguage() {
  sdk::ads::OverlayTexts texts;
  auto take = [](std::string& into, std::string_view key) {
    if (auto text = LocalizationMgr::GetString(key)) into = *text;
  };
  take(texts.advert, "ad_label");
  take(texts.rewardedAdvert, "ad_rewarded");
  take(texts.rewardIn, "ad_reward_in");
  take(texts.rewardEarned, "ad_reward");
  take(texts.close, "ad_close");
  sdk::ads::mediation().setOverlayTexts(std::move(texts));
}

}  // namespace

bool IsRewardedAdReady(const std::string& adUnitId) {
  return sdk::ads::mediation().rewarded().isReady(adUnitId);
}

void ShowRewardedAd(const std::string& adUnitId) {
  useThePlayersLanguage();
  sdk::ads::mediation().rewarded().show(adUnitId);
}

bool IsInterstitialReady(const std::string& adUnitId) {
  return sdk::ads::mediation().interstitials().isReady(adUnitId);
}

void ShowInterstitial(const std::string& adUnitId) {
  useThePlayersLanguage();
  sdk::ads::mediation().interstitials().show(adUnitId);
}
