#pragma once
// A small stereo room, to give the music depth.

#include "sound.h"

namespace soundgen {

// Adds the sound's reverberation to it, `wet` its level. The sound is taken as a loop: the
// echoes of the loop's end ring on into its start, exactly as they will when it repeats.
void addLoopedReverb(Sound& sound, float wet);

}  // namespace soundgen
