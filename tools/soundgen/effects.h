#pragma once
// The answer sounds: a bright chime for a right tap and a soft bonk for a wrong one; and the
// sounds of the moments around them: a card board turned over to its last pair, a won run
// and a lost one.

#include "sound.h"

namespace soundgen {

// A quick rising major arpeggio of bell notes, about 0.8 seconds.
Sound rightChime();

// Two soft, falling hollow notes, about half a second.
Sound wrongBonk();

// Two quick bell sparkles over a marimba fifth, about 0.7 seconds: the board is done.
Sound boardSolved();

// A short rising fanfare ending on a held major chord, about 1.6 seconds.
Sound winFanfare();

// A gentle falling phrase of marimba notes ending low, about 1.3 seconds: try again.
Sound lossPhrase();

}  // namespace soundgen
