#pragma once
// A difference of a picture-difference level shows in both pictures, each half an object of
// its own tagged "Right". Finding one half finds the difference: the other half is marked
// found too, so a difference counts once.

#include "engine/game_object.h"

namespace modes {

// Re-tags a found "Right" object "Untagged" and shows its find marks (children 0 and 1).
void markFound(engine::GameObject& found);

// When `found` belongs to a difference pair of its level (the RandomDifferent above it lists
// `found` or an ancestor of it as entry i of one picture), marks the "Right" objects of entry
// i of the other picture found as well.
void markPartnerFound(const engine::GameObject& found);

// Shows every difference still to find under `level` as found: what a player missed when the
// picture's time ran out or its last wrong tap ended it. Returns how many it showed.
int revealMissed(engine::GameObject& level);

}  // namespace modes
