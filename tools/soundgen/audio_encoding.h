#pragma once
// Encoding finished sounds into audio files, in memory, through libsndfile.

#include "sound.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// A 16-bit PCM WAV file at 44.1 kHz, stereo.
std::vector<std::uint8_t> encodeWav(const Sound& sound);

// An Ogg Vorbis file at 44.1 kHz, stereo. The same sound always gives the same bytes.
std::vector<std::uint8_t> encodeOggVorbis(const Sound& sound);

}  // namespace soundgen
