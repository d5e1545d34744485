#include "music.h"

#include "instruments.h"
#include "reverb.h"
#include "score.h"

#include <array>

namespace soundgen {

namespace {

std::size_t frameAt(int bar, double beat) {
  return framesFor((bar * kBeatsPerBar + beat) * kSecondsPerBeat);
}

float beatsToSeconds(double beats) {
  return static_cast<float>(beats * kSecondsPerBeat);
}

void playMelody(Sound& sound) {
  for (const ScoreNote& n : melody()) {
    const float f = noteFrequency(n.note);
    const std::size_t at = frameAt(n.bar, n.beat);
    mixVoice(sound, marimba(f, beatsToSeconds(n.beats) + 0.4f), at, 0.42f, 0.1f, true);
    // A quiet held tone under the mallet keeps the tune singing between the strokes.
    mixVoice(sound, flute(f, beatsToSeconds(n.beats) * 0.9f), at, 0.1f, -0.1f, true);
  }
}

void playChords(Sound& sound) {
  // Bouncy off-beat stabs: on the "and" of every beat.
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chordsByBar()[static_cast<std::size_t>(bar)];
    for (double beat = 0.5; beat < kBeatsPerBar; beat += 1) {
      for (int note : chord.voicing) {
        mixVoice(sound, keys(noteFrequency(note), beatsToSeconds(0.45)), frameAt(bar, beat), 0.09f,
                 -0.35f, true);
      }
    }
  }
}

void playBass(Sound& sound) {
  // Root, fifth and octave, in a bouncing pattern of (beat, interval above the root).
  static constexpr std::array<std::pair<double, int>, 6> kPattern{
      {{0, 0}, {1, 7}, {1.5, 12}, {2, 0}, {3, 7}, {3.5, 12}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = chordsByBar()[static_cast<std::size_t>(bar)].bassRoot;
    for (const auto& [beat, interval] : kPattern) {
      mixVoice(sound, bass(noteFrequency(root + interval), beatsToSeconds(0.45)),
               frameAt(bar, beat), 0.5f, 0, true);
    }
  }
}

void playArpeggio(Sound& sound) {
  // A sprinkle of high chord tones in the second half, for lift.
  static constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 2, 1, 0, 1};
  for (int bar = kBars / 2; bar < kBars; ++bar) {
    const Chord& chord = chordsByBar()[static_cast<std::size_t>(bar)];
    const std::array<int, 4> tones{chord.voicing[0] + 12, chord.voicing[1] + 12,
                                   chord.voicing[2] + 12, chord.voicing[0] + 24};
    for (std::size_t step = 0; step < kOrder.size(); ++step) {
      mixVoice(sound, bell(noteFrequency(tones[kOrder[step]]), 0.35f),
               frameAt(bar, 0.5 * static_cast<double>(step)), 0.07f, 0.45f, true);
    }
  }
}

void playDrums(Sound& sound) {
  Noise noise(0x5eed);
  const Voice kickVoice = kick();
  for (int bar = 0; bar < kBars; ++bar) {
    for (double beat : {0.0, 2.0, 2.5})
      mixVoice(sound, kickVoice, frameAt(bar, beat), 0.75f, 0, true);
    for (double beat : {1.0, 3.0}) mixVoice(sound, clap(noise), frameAt(bar, beat), 0.32f, 0, true);
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
      const float accent = eighth % 2 ? 0.17f : 0.09f;  // lean on the off-beats
      mixVoice(sound, hiHat(noise), frameAt(bar, 0.5 * eighth), accent, 0.25f, true);
    }
  }
  // A little clap fill at the end of the loop, leading back into the top.
  for (double beat : {3.5, 3.75}) {
    mixVoice(sound, clap(noise), frameAt(kBars - 1, beat), 0.22f, 0, true);
  }
}

}  // namespace

Sound backgroundMusic() {
  Sound sound(framesFor(kLoopSeconds));
  playMelody(sound);
  playChords(sound);
  playBass(sound);
  playArpeggio(sound);
  playDrums(sound);
  addLoopedReverb(sound, 0.12f);
  normalise(sound, 0.8f);
  return sound;
}

}  // namespace soundgen
