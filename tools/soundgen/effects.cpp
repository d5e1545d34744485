/*
 * Builds the two answer sounds by mixing instrument voices into a new Sound at set times and
 * normalising the result.
 */
#include "effects.h"

#include "instruments.h"

#include <array>

namespace soundgen {

Sound rightChime() {
  struct Note {
    int note;
    double at;
    float gain, pan;
  };
  // C6 E6 G6 C7, spread a little across the stereo field for sparkle.
  static constexpr std::array<Note, 4> kNotes{{
      {84, 0.00, 0.55f, -0.25f},
      {88, 0.06, 0.55f, 0.25f},
      {91, 0.12, 0.60f, -0.15f},
      {96, 0.18, 0.75f, 0.15f},
  }};
  constexpr double kLength = 0.8;
  Sound sound(framesFor(kLength));
  for (const Note& n : kNotes) {
    // Each bell gets only the time left, so all four end together: the last starts at 0.18 s and
    // lasts 0.62 s.
    const Voice voice = bell(noteFrequency(n.note), static_cast<float>(kLength - n.at));
    mixVoice(sound, voice, framesFor(n.at), n.gain, n.pan, false);
  }
  normalise(sound, 0.7f);
  return sound;
}

Sound wrongBonk() {
  constexpr double kLength = 0.5;
  Sound sound(framesFor(kLength));
  // G3, then D3.
  mixVoice(sound, bonk(noteFrequency(55), 0.2f), 0, 0.8f, 0, false);
  // Starts while the 0.2 s first note is fading and ends at 0.49 s, just inside kLength.
  mixVoice(sound, bonk(noteFrequency(50), 0.32f), framesFor(0.17), 1.f, 0, false);
  normalise(sound, 0.6f);
  return sound;
}

}  // namespace soundgen
