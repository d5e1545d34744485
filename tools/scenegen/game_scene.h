#pragma once
// The game's scene, "Scenes/game": the main camera, the game manager's object with every game
// component, and the canvas with all the screens, only the main menu shown.

#include "scene_object.h"

#include <string>
#include <vector>

namespace content {

// How many of the pictures the menus show.
inline constexpr std::size_t kDecorations = 8;

// `pictures`: sprite paths, the first kDecorations of them decorate the menus.
Json buildGameScene(const std::vector<std::string>& pictures);

}  // namespace content
