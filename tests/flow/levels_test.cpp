/*
 * Checks which modes and how many pictures a level gets, and how long each picture may take. The
 * table is first read directly through LevelRowFor; the fixture tests then put a level in the
 * save, call SetTime and run RandomLevelMain, and read the outcome from the static mode index,
 * wincount and the clocks. SetTime has to come first, because the picture time is worked out from
 * the run time it sets.
 */
#include "flow_fixture.h"
#include "game/flow/level_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LevelTable, RowsGiveModesAndPictures) {
  struct Case {
    int level;
    std::vector<int> modes;
    int pictures;
  };
  // Level -3 is expected to land on the same row as 45: four modes and ten pictures.
  for (const auto& c : std::vector<Case>{{0, {0}, 5},
                                         {2, {0}, 5},
                                         {6, {2}, 5},
                                         {13, {3, 0, 1}, 6},
                                         {28, {3}, 8},
                                         {37, {1, 3}, 9},
                                         {38, {0, 1, 2, 3}, 9},
                                         {45, {0, 1, 2, 3}, 10},
                                         {-3, {0, 1, 2, 3}, 10}}) {
    const LevelRow& row = LevelRowFor(c.level);
    EXPECT_EQ(row.modes, c.modes) << c.level;
    EXPECT_EQ(row.pictures, c.pictures) << c.level;
  }
}

class Progression : public ::testing::Test, public FlowFixture {
 protected:
  // The loader the progression schedules next, by running RandomLevelMain and looking at the
  // hint key it sets.
  void atLevel(int level) {
    save->data.SetLevel(level);
    save->level = level;
    gm->SetTime();
  }
};

TEST_F(Progression, PictureTimeIsTheRunTimeOverThePicturesToWin) {
  struct Case {
    int level, mode, pictures;
    float seconds;
  };
  // Run time over pictures: 120 / 5 = 24, 60 / 5 = 12 and 80 / 8 = 10 s.
  for (const auto& c : std::vector<Case>{{0, 0, 5, 24}, {6, 2, 5, 12}, {28, 3, 8, 10}}) {
    atLevel(c.level);
    gm->RandomLevelMain(0);
    EXPECT_EQ(GameManager::currentModeIndex(), c.mode) << c.level;
    EXPECT_EQ(gm->wincount, c.pictures) << c.level;
    EXPECT_FLOAT_EQ(gm->smallTime, c.seconds) << c.level;
    EXPECT_FLOAT_EQ(timer->small_Time, c.seconds) << c.level;
  }
}

TEST_F(Progression, LevelTwoPlaysPictureDifferencesWhateverCameBefore) {
  // Level 6 leaves mode 2 behind, so the 0 below has to come from the draw for level 2.
  atLevel(6);
  gm->RandomLevelMain(0);
  atLevel(2);
  gm->RandomLevelMain(0);
  EXPECT_EQ(GameManager::currentModeIndex(), 0);
  EXPECT_EQ(gm->wincount, 5);
}

TEST_F(Progression, ALevelWithAChoiceDrawsOnlyItsModes) {
  atLevel(37);
  std::set<int> seen;
  // A single draw proves little; 200 make it all but certain that both modes turn up.
  for (int i = 0; i < 200; ++i) {
    gm->RandomLevelMain(0);
    seen.insert(GameManager::currentModeIndex());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

TEST_F(Progression, TheHintKeyIsTheModesAndTheLoaderWaitsItsDelay) {
  atLevel(4);
  gm->RandomLevelMain(1.0f);
  auto* hint = gm->tipText->getComponent<LocalizationText>();
  EXPECT_EQ(hint->keyString(), "Follow the prompts to find the different categories of pictures");
  EXPECT_TRUE(shown(gm->gamebgPanel));
  EXPECT_FALSE(shown(gm->tipPanel));
  h.stepSeconds(0.9);
  EXPECT_FALSE(shown(gm->tipPanel)) << "the loader runs 1 s later";
  h.stepSeconds(0.2);
  EXPECT_TRUE(shown(gm->tipPanel)) << "the loader started the hint";
}

}  // namespace
