/*
 * Starts the two SDKs from component hooks: the analytics dependency check in onCreate, the social
 * SDK in onStart.
 */
#include "ads/sdk_starters.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "sdk/analytics/analytics.h"
#include "sdk/social/social.h"

ENGINE_DESCRIBE(AnalyticsSdkStarter) {}
ENGINE_DESCRIBE(SocialSdkStarter) {}

void AnalyticsSdkStarter::onCreate() {
  sdk::analytics::checkAndFixDependenciesAsync(
      [](sdk::analytics::DependencyStatus) { engine::log::info("OK"); });
}

void SocialSdkStarter::onStart() {
  // An SDK that is already initialized is only told of the activation.
  if (sdk::social::isInitialized()) {
    sdk::social::activateApp();
  } else {
    sdk::social::initialize();
  }
}
