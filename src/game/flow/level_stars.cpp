/*
 * Turns the accuracy of a run into stars and keeps the best result per level as one integer
 * setting, clamped to 0 to 3 both when written and when read.
 */
#include "game/flow/level_stars.h"

#include "engine/engine.h"
#include "engine/settings.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMostStars = 3;

std::string keyOf(int level) {
  return "LevelStars_" + std::to_string(level);
}

}  // namespace

int StarsForRun(int right, int answers) {
  if (answers <= 0) return right > 0 ? kMostStars : 1;
  // The division drops the fraction, so 179 right of 200 (89.5) gives 89 and two stars.
  const long long share = 100LL * right / answers;
  if (share >= 90) return kMostStars;
  return share >= 70 ? 2 : 1;
}

void RecordLevelStars(int level, int stars) {
  stars = std::clamp(stars, 0, kMostStars);
  if (stars <= LevelStars(level)) return;
  engine::Engine::current().settings().setInt(keyOf(level), stars);
}

int LevelStars(int level) {
  return std::clamp(engine::Engine::current().settings().getInt(keyOf(level), 0), 0, kMostStars);
}
