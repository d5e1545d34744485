#pragma once
// Where a player taps and what the player's tools call things: the screen point of an
// object, the button bound to an operation, an object's path in the hierarchy.

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The middle of the object's UI rectangle, or else of its collider, on the screen (through
// the main camera when there is one); nothing when it has neither.
std::optional<engine::Vec2> screenPointOf(const engine::GameObject& object);

// The enabled, interactable button whose click calls `method` (with `argument`, when given).
engine::Button* buttonBoundTo(engine::Scene& scene, std::string_view method,
                              std::optional<int> argument = std::nullopt);

// "Canvas/Main/Title": the names from the top level down to the object.
std::string hierarchyPath(const engine::GameObject& object);

// Whether the object or one above it is kept out of hierarchy listings.
bool hiddenFromListings(const engine::GameObject& object);

}  // namespace app
