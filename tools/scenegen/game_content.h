#pragma once
// How much content the game has, shared by the scene (its level buttons) and the level
// generator (the levels behind them).

namespace content {

// Single-picture levels, "GameObject/Level/1" up to this number; the timed run draws among
// the same levels.
inline constexpr int kSinglePictureLevels = 24;
// Timed-run levels in the level list, 0 to 39.
inline constexpr int kListedLevels = 40;

}  // namespace content
