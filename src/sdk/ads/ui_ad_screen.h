#pragma once
// The screen adverts are drawn on in the game: objects of the engine's UI, on canvases sorted
// above everything the game shows.
//
// A shown advert is "[AdOverlay]": a full-screen "Advert" image that takes every tap (a tap
// on it is a click on the advert) with its texts, and a "Close" button in the top right
// corner. A banner is "[AdBanner]": a strip across the bottom of the screen.

#include "engine/fwd.h"
#include "sdk/ads/ad_screen.h"

#include <memory>

namespace sdk::ads {

std::unique_ptr<AdScreen> makeUiAdScreen(engine::Scene& scene);

}  // namespace sdk::ads
