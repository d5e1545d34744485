#pragma once
// What the advert formats of one SDK share: how far the SDK has started, the simulated
// network, the clock for later work, the engine's random source and the screen, and the engine
// whose application a shown advert covers.

#include "engine/fwd.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/delayed_actions.h"
#include "sdk/ads/network_settings.h"

#include <memory>
#include <optional>

namespace sdk::ads {

enum class SdkState { NotStarted, Starting, Ready, Disabled };

struct AdServices {
  AdServices(engine::Engine& host, std::unique_ptr<AdScreen> adScreen);

  // Engine seconds, unscaled (see delayed_actions.h).
  double now() const;
  // Why a load cannot start now, when it cannot.
  std::optional<ErrorInfo> loadRefusal() const;
  // Whether a finished load gets an advert. Every answer takes one draw from the engine's
  // random source, whatever the fill rate, so the game's own draws stay where they were.
  bool fills();

  engine::Engine& engine;
  const engine::Time& time;
  engine::Random& random;
  DelayedActions actions;
  std::unique_ptr<AdScreen> screen;
  SdkState state = SdkState::NotStarted;
  NetworkSettings network;
  // One full-screen advert at a time, whatever its format.
  bool fullscreenOnScreen = false;
};

}  // namespace sdk::ads
