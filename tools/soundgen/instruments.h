#pragma once
// The instruments, each a function giving one note as a mono voice: the samples from the
// note's attack to the end of its ring, ending in silence so that it never clicks.

#include "sound.h"

#include <vector>

namespace soundgen {

using Voice = std::vector<float>;

// A bright, glassy chime that rings for about half a second.
Voice bell(float frequency, float seconds);
// A struck wooden bar: a quick, warm note.
Voice marimba(float frequency, float seconds);
// A soft sustained tone with a little vibrato, held for `seconds`.
Voice flute(float frequency, float seconds);
// A round plucked bass note, held for `seconds`.
Voice bass(float frequency, float seconds);
// A short electric-piano stab, for chords.
Voice keys(float frequency, float seconds);
// A soft, hollow tone that sags in pitch: the sound of "not that one".
Voice bonk(float frequency, float seconds);

// A round tone whose pitch glides from `from` to `to` hertz over `seconds` (a bubble rising
// or sinking), fading out as it goes.
Voice glide(float from, float to, float seconds);
// Air rushing past: noise whose brightness sweeps from `fromCutoff` to `toCutoff` hertz,
// swelling and dying away over `seconds`.
Voice whoosh(Noise& noise, float seconds, float fromCutoff, float toCutoff);

Voice kick();
Voice clap(Noise& noise);
Voice hiHat(Noise& noise);

}  // namespace soundgen
