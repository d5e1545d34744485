#include "score.h"

namespace soundgen {

namespace {

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};

// I V vi IV, then variations; the last bar's G leads back into the first bar's C.
constexpr std::array<Chord, kBars> kChords{
    kC,  kG, kAm, kF,  //
    kC,  kG, kF,  kG,  //
    kAm, kF, kC,  kG,  //
    kF,  kG, kC,  kG,
};

// Note names for readability: C5 is the C an octave above middle C.
enum : int {
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  G5 = 79,
  A5 = 81,
  B5 = 83,
  C6 = 84,
  D6 = 86,
  F6 = 89,
};

constexpr ScoreNote kMelody[] = {
    // 1: C
    {0, 0, C5, .5},
    {0, .5, E5, .5},
    {0, 1, G5, 1},
    {0, 2, E5, .5},
    {0, 2.5, G5, .5},
    {0, 3, C6, 1},
    // 2: G
    {1, 0, B5, 1},
    {1, 1, A5, .5},
    {1, 1.5, G5, .5},
    {1, 2, D5, 1.5},
    // 3: Am
    {2, 0, C5, .5},
    {2, .5, E5, .5},
    {2, 1, A5, 1},
    {2, 2, G5, .5},
    {2, 2.5, E5, .5},
    {2, 3, A5, 1},
    // 4: F
    {3, 0, G5, 1},
    {3, 1, F5, .5},
    {3, 1.5, E5, .5},
    {3, 2, C5, 2},
    // 5: C
    {4, 0, C5, .5},
    {4, .5, E5, .5},
    {4, 1, G5, 1},
    {4, 2, E5, .5},
    {4, 2.5, G5, .5},
    {4, 3, C6, 1},
    // 6: G
    {5, 0, B5, 1},
    {5, 1, C6, .5},
    {5, 1.5, D6, .5},
    {5, 2, B5, 1.5},
    // 7: F
    {6, 0, A5, .5},
    {6, .5, G5, .5},
    {6, 1, F5, .5},
    {6, 1.5, A5, .5},
    {6, 2, C6, 1},
    {6, 3, A5, 1},
    // 8: G
    {7, 0, G5, 1.5},
    {7, 1.5, F5, .5},
    {7, 2, D5, 1},
    {7, 3, B4, 1},
    // 9: Am
    {8, 0, E5, 1},
    {8, 1, A5, 1},
    {8, 2, C6, 1},
    {8, 3, B5, .5},
    {8, 3.5, A5, .5},
    // 10: F
    {9, 0, A5, 1},
    {9, 1, G5, .5},
    {9, 1.5, F5, .5},
    {9, 2, A5, 2},
    // 11: C
    {10, 0, G5, 1},
    {10, 1, E5, 1},
    {10, 2, C6, 1.5},
    {10, 3.5, G5, .5},
    // 12: G
    {11, 0, B5, 1},
    {11, 1, A5, .5},
    {11, 1.5, G5, .5},
    {11, 2, D6, 2},
    // 13: F
    {12, 0, C6, .5},
    {12, .5, A5, .5},
    {12, 1, F5, 1},
    {12, 2, A5, .5},
    {12, 2.5, C6, .5},
    {12, 3, F6, 1},
    // 14: G
    {13, 0, D6, 1},
    {13, 1, B5, .5},
    {13, 1.5, G5, .5},
    {13, 2, D6, 1},
    {13, 3, B5, 1},
    // 15: C
    {14, 0, C6, 1.5},
    {14, 1.5, G5, .5},
    {14, 2, E5, 1},
    {14, 3, G5, 1},
    // 16: G, running up into the top of the loop
    {15, 0, D5, .5},
    {15, .5, E5, .5},
    {15, 1, F5, .5},
    {15, 1.5, G5, .5},
    {15, 2, A5, .5},
    {15, 2.5, B5, .5},
    {15, 3, D6, 1},
};

}  // namespace

std::span<const Chord> chordsByBar() {
  return kChords;
}

std::span<const ScoreNote> melody() {
  return kMelody;
}

}  // namespace soundgen
