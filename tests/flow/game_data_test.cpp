/*
 * Checks that a default-constructed record reads back false, false and zero.
 */
#include "game/flow/game_data.h"

#include <gtest/gtest.h>

TEST(GameData, ANewRecordHoldsFalseFalseZero) {
  const GameData data;
  EXPECT_FALSE(data.GetIsFirstGame());
  EXPECT_FALSE(data.GetIsMusicOn());
  EXPECT_EQ(data.GetLevel(), 0);
}
