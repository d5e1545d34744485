#pragma once
// What the menu buttons ask of the ad-mediation SDK: is an advert of an ad unit ready, and
// show it. Adverts are off (never ready) when the SDK is not running or not configured.

#include <string>

bool IsRewardedAdReady(const std::string& adUnitId);
void ShowRewardedAd(const std::string& adUnitId);
bool IsInterstitialReady(const std::string& adUnitId);
void ShowInterstitial(const std::string& adUnitId);
