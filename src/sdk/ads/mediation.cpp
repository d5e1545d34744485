/*
 * Joins the shared ad services to the interstitial, rewarded and banner objects and brings the SDK
 * up. initialize() checks the key and the settings file, then queues the step that settles the
 * state and raises initialized. Queued actions run from frame(), so nothing is answered until it
 * is called.
 */
#include "sdk/ads/mediation.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "sdk/ads/network_settings.h"
#include "sdk/ads/ui_ad_screen.h"
#include "sdk/per_engine.h"

#include <algorithm>
#include <cctype>

namespace sdk::ads {

namespace {

constexpr double kInitializeSeconds = 0.5;
constexpr std::size_t kSdkKeyLength = 86;

bool validSdkKey(const std::string& key) {
  // isalnum is undefined for negative values other than EOF, hence the cast from char.
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

}  // namespace

Mediation::Mediation(engine::Engine& engine)
    : services_(engine, makeUiAdScreen(engine.scene())),
      interstitials_(AdFormat::Interstitial, services_),
      rewarded_(services_),
      banners_(services_) {}

void Mediation::setSdkKey(std::string key) {
  sdkKey_ = std::move(key);
}

void Mediation::initialize() {
  if (services_.state != SdkState::NotStarted) {
    engine::log::warning("ads: the SDK is already initialised");
    return;
  }
  // Set at once, so a second call during the half-second wait is already turned away above.
  services_.state = SdkState::Starting;
  bool usable = true;
  if (!validSdkKey(sdkKey_)) {
    engine::log::errorf(
        "ads: adverts are disabled: the SDK key is not {} letters, digits, '-' or '_' "
        "(it has {} characters)",
        kSdkKeyLength, sdkKey_.size());
    // Start-up carries on after a bad key, so a faulty settings file is reported in the same run.
    usable = false;
  }
  std::string error;
  if (auto settings =
          readNetworkSettings(engine::platform::persistentDataPath() / "ads.json", error)) {
    services_.network = *settings;
    engine::log::infof("ads: simulated network: fill rate {}, loads take {} s",
                       services_.network.fillRate, services_.network.loadDelaySeconds);
  } else {
    engine::log::errorf("ads: adverts are disabled: {}", error);
    usable = false;
  }
  services_.actions.after(kInitializeSeconds, [this, usable] {
    services_.state = usable ? SdkState::Ready : SdkState::Disabled;
    initialized.raise(SdkConfiguration{usable});
  });
}

void Mediation::setScreen(std::unique_ptr<AdScreen> screen) {
  // The stored texts go to the new screen too, which would otherwise not know words set before it
  // came.
  services_.screen = std::move(screen);
  if (services_.screen) services_.screen->setOverlayTexts(texts_);
}

void Mediation::setOverlayTexts(OverlayTexts texts) {
  texts_ = std::move(texts);
  if (services_.screen) services_.screen->setOverlayTexts(texts_);
}

void Mediation::frame() {
  // Queued actions go first, so an advert they close is gone before the countdowns are updated.
  services_.actions.run();
  interstitials_.frame();
  rewarded_.frame();
  banners_.frame();
}

Mediation& mediation() {
  static PerEngine<Mediation> sessions;
  return sessions.get();
}

}  // namespace sdk::ads
