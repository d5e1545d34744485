#pragma once
// The background music: the tune of score.h played by a small band.

#include "sound.h"

namespace soundgen {

// Thirty seconds of stereo music that loops without a seam: every note and echo that
// rings past the end carries on from the start.
Sound backgroundMusic();

}  // namespace soundgen
