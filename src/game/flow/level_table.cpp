/*
 * Looks a level up in a fixed table of 40 rows, built on the first call, and returns a reference
 * to the row, which stays valid for the rest of the program.
 */
#include "game/flow/level_table.h"

#include <array>

// Level 2 plays picture differences like the levels around it, rather than whatever mode the
// previous picture happened to have.
const LevelRow& LevelRowFor(int level) {
  static const std::array<LevelRow, 40> kRows = {{
      {{0}, 5},       {{0}, 5},       {{0}, 5},       {{0}, 6},          {{1}, 6},
      {{0, 3}, 7},    {{2}, 5},       {{0}, 6},       {{0, 2}, 7},       {{0, 1}, 6},
      {{3, 1}, 6},    {{0, 1}, 6},    {{3, 0}, 6},    {{3, 0, 1}, 6},    {{3, 2}, 6},
      {{0, 2}, 6},    {{1, 2}, 6},    {{3, 2, 1}, 6}, {{0, 1, 2, 3}, 7}, {{1, 0}, 7},
      {{2, 3}, 7},    {{3, 0}, 7},    {{1, 2}, 7},    {{2, 3}, 7},       {{0, 1, 2, 3}, 8},
      {{2, 1}, 8},    {{2, 0}, 8},    {{0}, 8},       {{3}, 8},          {{3, 0}, 8},
      {{1, 2}, 9},    {{1, 0}, 9},    {{3, 0}, 9},    {{2, 0}, 9},       {{1, 0, 3}, 9},
      {{1, 0, 2}, 9}, {{3, 0, 2}, 9}, {{1, 3}, 9},    {{0, 1, 2, 3}, 9}, {{0, 1, 2, 3}, 10},
  }};
  // One unsigned comparison guards both ends: level 40 and level -1 (4294967295 once converted)
  // both fail it and give row 39.
  auto index = static_cast<unsigned>(level);
  return kRows[index < kRows.size() ? index : kRows.size() - 1];
}
