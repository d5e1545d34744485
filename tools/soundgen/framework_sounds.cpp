#include "framework_sounds.h"

#include <array>
#include <utility>

#include "instruments.h"
#include "reverb.h"

namespace soundgen {

namespace {

// The map's tune: eight bars of 4/4 at 96 beats a minute (exactly 20 seconds), in F major,
// unhurried so that it sits under a map screen without pushing.
constexpr int kMapBars = 8;
constexpr double kMapBeat = 60.0 / 96;

std::size_t mapFrame(int bar, double beat) {
  return framesFor((bar * 4 + beat) * kMapBeat);
}

Sound mapMusic() {
  struct Bar {
    int root;                  // bass note
    std::array<int, 3> chord;  // around middle C
    std::array<int, 4> tune;   // one melody note a beat
  };
  // F, Dm, Bb, C, then again with the tune answering itself.
  static constexpr std::array<Bar, kMapBars> kBars{{
      {41, {65, 69, 72}, {77, 76, 74, 72}},
      {38, {62, 65, 69}, {74, 72, 69, 72}},
      {46, {62, 65, 70}, {70, 72, 74, 77}},
      {48, {64, 67, 72}, {76, 74, 72, 67}},
      {41, {65, 69, 72}, {72, 74, 76, 77}},
      {38, {62, 65, 69}, {81, 79, 77, 74}},
      {46, {62, 65, 70}, {74, 77, 76, 74}},
      {48, {64, 67, 72}, {72, 67, 72, 72}},
  }};
  Sound sound(framesFor(kMapBars * 4 * kMapBeat));
  Noise noise(0x3a9);
  for (int bar = 0; bar < kMapBars; ++bar) {
    const Bar& b = kBars[static_cast<std::size_t>(bar)];
    for (int beat = 0; beat < 4; ++beat) {
      const float f = noteFrequency(b.tune[static_cast<std::size_t>(beat)]);
      mixVoice(sound, flute(f, static_cast<float>(kMapBeat * 0.85)), mapFrame(bar, beat), 0.3f,
               0.1f, true);
      // Broken chords on the eighths, the bell's shimmer ringing over the bar line.
      for (int half = 0; half < 2; ++half) {
        const int note = b.chord[static_cast<std::size_t>((beat * 2 + half) % 3)] + 12;
        mixVoice(sound, bell(noteFrequency(note), 0.6f), mapFrame(bar, beat + 0.5 * half), 0.12f,
                 half ? 0.4f : -0.4f, true);
      }
      mixVoice(sound, hiHat(noise), mapFrame(bar, beat + 0.5), 0.05f, 0.3f, true);
    }
    mixVoice(sound, bass(noteFrequency(b.root), static_cast<float>(kMapBeat * 1.8)),
             mapFrame(bar, 0), 0.5f, 0, true);
    mixVoice(sound, bass(noteFrequency(b.root + 7), static_cast<float>(kMapBeat * 1.8)),
             mapFrame(bar, 2), 0.4f, 0, true);
  }
  addLoopedReverb(sound, 0.18f);
  normalise(sound, 0.75f);
  return sound;
}

Sound effect(double seconds) {
  return Sound(framesFor(seconds));
}

// A light wooden tap: the tile picked up.
Sound selectTile(int note, bool withGrace) {
  Sound sound = effect(0.25);
  if (withGrace) mixVoice(sound, marimba(noteFrequency(note - 5), 0.12f), 0, 0.6f, 0, false);
  mixVoice(sound, marimba(noteFrequency(note), 0.2f), framesFor(withGrace ? 0.05 : 0), 1, 0, false);
  normalise(sound, 0.7f);
  return sound;
}

Sound singleNote() {
  Sound sound = effect(0.6);
  mixVoice(sound, bell(noteFrequency(79), 0.6f), 0, 1, 0, false);
  normalise(sound, 0.6f);
  return sound;
}

// A rising F major arpeggio that lands on a held chord with a high sparkle.
Sound tileCompletion() {
  Sound sound = effect(1.3);
  constexpr std::array<std::pair<int, double>, 4> kRun{
      {{77, 0}, {81, 0.08}, {84, 0.16}, {89, 0.24}}};
  for (const auto& [note, at] : kRun) {
    mixVoice(sound, bell(noteFrequency(note), static_cast<float>(1.3 - at)), framesFor(at), 0.6f, 0,
             false);
  }
  for (int note : {65, 69, 72}) {
    mixVoice(sound, keys(noteFrequency(note), 0.9f), framesFor(0.32), 0.35f, 0, false);
  }
  mixVoice(sound, bell(noteFrequency(101), 0.5f), framesFor(0.4), 0.25f, 0.3f, false);
  normalise(sound, 0.7f);
  return sound;
}

// A crisp click: a tick of bright noise over a very short high tone.
Sound buttonClick() {
  Sound sound = effect(0.09);
  Noise noise(0xb7);
  mixVoice(sound, hiHat(noise), 0, 0.7f, 0, false);
  mixVoice(sound, marimba(noteFrequency(96), 0.07f), 0, 0.8f, 0, false);
  normalise(sound, 0.6f);
  return sound;
}

Sound popup(bool opening) {
  Sound sound = effect(0.28);
  const float low = 330, high = 990;
  mixVoice(sound, opening ? glide(low, high, 0.26f) : glide(high, low, 0.26f), 0, 1, 0, false);
  normalise(sound, 0.55f);
  return sound;
}

// A star leaving: a rush of air with a glint on top.
Sound starFly() {
  Sound sound = effect(0.6);
  Noise noise(0x57a);
  mixVoice(sound, whoosh(noise, 0.6f, 400, 5000), 0, 1, 0, false);
  mixVoice(sound, bell(noteFrequency(96), 0.3f), framesFor(0.3), 0.2f, 0, false);
  normalise(sound, 0.6f);
  return sound;
}

// A star in flight: a quick falling twinkle of high bells.
Sound flyingStar() {
  Sound sound = effect(0.8);
  constexpr std::array<int, 6> kTwinkle{100, 96, 98, 93, 96, 91};
  for (std::size_t i = 0; i < kTwinkle.size(); ++i) {
    mixVoice(sound, bell(noteFrequency(kTwinkle[i]), 0.4f), framesFor(0.07 * double(i)), 0.5f,
             i % 2 ? 0.3f : -0.3f, false);
  }
  normalise(sound, 0.55f);
  return sound;
}

}  // namespace

std::vector<NamedSound> frameworkSounds() {
  std::vector<NamedSound> sounds;
  sounds.push_back({"background_map", mapMusic(), true});
  sounds.push_back({"select_tile1", selectTile(84, false), false});
  sounds.push_back({"select_tile2", selectTile(88, true), false});
  sounds.push_back({"note", singleNote(), false});
  sounds.push_back({"tile_completion", tileCompletion(), false});
  sounds.push_back({"button", buttonClick(), false});
  sounds.push_back({"popup_close", popup(false), false});
  sounds.push_back({"popup_open", popup(true), false});
  sounds.push_back({"star_fly", starFly(), false});
  sounds.push_back({"flying_star", flyingStar(), false});
  return sounds;
}

}  // namespace soundgen
