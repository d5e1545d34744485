#pragma once
// How much content the game has, shared by the scene (its level buttons) and the level
// generator (the levels behind them).

namespace content {

// Picture-difference levels, "GameObject/Level/1" up to this number: the timed run draws among
// them, single-picture play loads one by number.
inline constexpr int kDifferenceLevels = 120;
// The levels the single-picture panel has a button for, 1 up to this number.
inline constexpr int kSinglePictureLevels = 24;
// Timed-run levels in the level list, 0 to 39.
inline constexpr int kListedLevels = 40;

}  // namespace content
