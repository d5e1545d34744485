#pragma once
// Which puzzle modes a level plays and how many pictures win its run.

#include <vector>

struct LevelRow {
  // The modes a picture of the level is drawn from (one: always that mode).
  std::vector<int> modes;
  int pictures;
};

// The row of a level; levels are compared as unsigned numbers, so a negative level takes the
// last row.
const LevelRow& LevelRowFor(int level);
