#include "effects.h"

#include "instruments.h"

#include <array>

namespace soundgen {

namespace {

struct Note {
  int note;
  double at;
  float gain, pan;
};

using Instrument = Voice (*)(float frequency, float seconds);

// The notes, each rung by `instrument` until the end of the sound, normalised to `peak`.
template <std::size_t N>
Sound phrase(const std::array<Note, N>& notes, Instrument instrument, double length, float peak) {
  Sound sound(framesFor(length));
  for (const Note& n : notes) {
    const Voice voice = instrument(noteFrequency(n.note), static_cast<float>(length - n.at));
    mixVoice(sound, voice, framesFor(n.at), n.gain, n.pan, false);
  }
  normalise(sound, peak);
  return sound;
}

}  // namespace

Sound rightChime() {
  // C6 E6 G6 C7, spread a little across the stereo field for sparkle.
  static constexpr std::array<Note, 4> kNotes{{
      {84, 0.00, 0.55f, -0.25f},
      {88, 0.06, 0.55f, 0.25f},
      {91, 0.12, 0.60f, -0.15f},
      {96, 0.18, 0.75f, 0.15f},
  }};
  return phrase(kNotes, bell, 0.8, 0.7f);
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

Sound boardSolved() {
  // G5 and D6 on the marimba, then two high bell sparkles.
  static constexpr std::array<Note, 2> kBars{{{79, 0.00, 0.7f, -0.2f}, {86, 0.08, 0.7f, 0.2f}}};
  static constexpr std::array<Note, 2> kSparkles{
      {{98, 0.16, 0.5f, -0.3f}, {103, 0.24, 0.5f, 0.3f}}};
  Sound sound = phrase(kBars, marimba, 0.7, 0.6f);
  const Sound sparkles = phrase(kSparkles, bell, 0.7, 0.35f);
  for (std::size_t i = 0; i < sound.frames(); ++i) {
    sound.left[i] += sparkles.left[i];
    sound.right[i] += sparkles.right[i];
  }
  normalise(sound, 0.65f);
  return sound;
}

Sound winFanfare() {
  // D5 F#5 A5, then D6 over a held chord: apart from the right-answer chime's notes, so the
  // two never sound alike, and the opening note never comes back.
  static constexpr std::array<Note, 6> kNotes{{
      {74, 0.00, 0.6f, -0.2f},
      {78, 0.12, 0.6f, 0.2f},
      {81, 0.24, 0.6f, -0.1f},
      {86, 0.40, 0.8f, 0.1f},
      {78, 0.40, 0.4f, -0.3f},
      {81, 0.40, 0.4f, 0.3f},
  }};
  return phrase(kNotes, keys, 1.6, 0.45f);
}

Sound lossPhrase() {
  // G4 E4 C4, then a low G3.
  static constexpr std::array<Note, 4> kNotes{{
      {67, 0.00, 0.7f, 0.1f},
      {64, 0.22, 0.7f, -0.1f},
      {60, 0.44, 0.7f, 0.1f},
      {55, 0.70, 0.8f, 0.0f},
  }};
  return phrase(kNotes, marimba, 1.3, 0.55f);
}

}  // namespace soundgen
