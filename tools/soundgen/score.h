#pragma once
// The background tune, written out: sixteen bars of 4/4 at 128 beats a minute, exactly
// 30 seconds, in C major. Notes are MIDI note numbers (60 is middle C).

#include <array>
#include <span>

namespace soundgen {

inline constexpr int kBars = 16;
inline constexpr int kBeatsPerBar = 4;
inline constexpr double kBeatsPerMinute = 128;
inline constexpr double kSecondsPerBeat = 60.0 / kBeatsPerMinute;
inline constexpr double kLoopSeconds = kBars * kBeatsPerBar * kSecondsPerBeat;

struct Chord {
  int bassRoot;                // in the bass register
  std::array<int, 3> voicing;  // close position around middle C
};

struct ScoreNote {
  int bar;      // 0 to kBars - 1
  double beat;  // within the bar, from 0
  int note;
  double beats;  // how long it is held
};

// One chord per bar.
std::span<const Chord> chordsByBar();

// The melody, in time order.
std::span<const ScoreNote> melody();

}  // namespace soundgen
