#pragma once
// SDL falls back on its offscreen driver when it finds no display. For the player that is no
// window at all, so it counts as a display only when SDL_VIDEODRIVER asked for it (tests,
// screenshots on machines without a screen).

#include <string_view>

namespace engine::sdl {

// Whether `driver` shows nothing on screen and was not among those `requested` (the value of
// SDL_VIDEODRIVER, a comma-separated list, or empty).
bool isUnrequestedInvisibleDriver(std::string_view driver, std::string_view requested);

}  // namespace engine::sdl
