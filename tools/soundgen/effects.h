#pragma once
// The answer sounds: a bright chime for a right tap and a soft bonk for a wrong one.

#include "sound.h"

namespace soundgen {

// A quick rising major arpeggio of bell notes, about 0.8 seconds.
Sound rightChime();

// Two soft, falling hollow notes, about half a second.
Sound wrongBonk();

}  // namespace soundgen
