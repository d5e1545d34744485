#pragma once
// Where a player taps: the screen point of an object and the button bound to an operation.

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui/button.h"

#include <optional>
#include <string_view>

namespace app {

// The middle of the object's UI rectangle, or else of its collider, on the screen (through
// the main camera when there is one); nothing when it has neither.
std::optional<engine::Vec2> screenPointOf(const engine::GameObject& object);

// The enabled, interactable button whose click calls `method` (with `argument`, when given).
engine::Button* buttonBoundTo(engine::Scene& scene, std::string_view method,
                              std::optional<int> argument = std::nullopt);

}  // namespace app
