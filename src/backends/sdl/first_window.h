#pragma once
// The window the player opens when no size is asked for, and how: the cold-start benchmark's
// plain SDL program opens the same one, so the two are compared on equal terms.

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED;

struct WindowSize {
  int width = 0, height = 0;
};

// Half the design size suits a desktop; a display with less room than 1 / kDisplayShare of that
// (its usable bounds, when SDL knows them) gets a smaller window of the same shape.
inline WindowSize firstWindowSize(float designWidth, float designHeight) {
  // The share of the display the first window may take, leaving room for panels and borders.
  constexpr float kDisplayShare = 0.9f;
  float w = designWidth * 0.5f, h = designHeight * 0.5f;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float fit =
        std::min({1.0f, kDisplayShare * float(usable.w) / w, kDisplayShare * float(usable.h) / h});
    w *= fit;
    h *= fit;
  }
  return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

}  // namespace engine::sdl
