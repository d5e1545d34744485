#pragma once
// Start the analytics and social SDKs when the scene starts.

#include "engine/component.h"

class AnalyticsSdkStarter : public engine::Component {
  ENGINE_COMPONENT(AnalyticsSdkStarter)

 protected:
  void onCreate() override;
};

class SocialSdkStarter : public engine::Component {
  ENGINE_COMPONENT(SocialSdkStarter)

 protected:
  void onStart() override;
};
