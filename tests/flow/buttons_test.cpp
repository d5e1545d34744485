/*
 * Calls the button handlers directly and checks what a press leaves behind: panels shown,
 * counters, the chosen level and the analytics events. The flow fixture wires the game objects,
 * and the tests then set the manager's and the save's fields to the state they need. Which level
 * is played depends on two static fields of ButtonControl as well as on the save, so several tests
 * give the two different values to see which one is used. Where a run must get past its
 * count-down, simulated seconds are stepped before the check.
 */
#include "flow_fixture.h"

#include <gtest/gtest.h>

namespace {

class Buttons : public ::testing::Test, public FlowFixture {};

TEST_F(Buttons, EveryThirdNextLevelPressAsksForAnInterstitial) {
  gm->isnotct = false;
  buttons->ClickNextLevel();
  buttons->ClickNextLevel();
  EXPECT_TRUE(eventNames().empty());
  buttons->ClickNextLevel();
  // No advert is to be had here, so the request is followed at once by its failure. The third
  // press also sets the counter back to 0, and the fourth makes it 1.
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"s_user_trigger_insert", "s_user_trigger_insert_fail"}));
  EXPECT_EQ(gm->guanggao, 0);
  buttons->ClickNextLevel();
  EXPECT_EQ(gm->guanggao, 1);
  gm->ResetGame();
  buttons->Click_Return();
  EXPECT_EQ(gm->guanggao, 1) << "neither reset nor return clears the counter";
}

TEST_F(Buttons, ReplayOffersARewardedAdvertAndStartsTheRunAnyway) {
  startTimedRun(5);
  buttons->Click_Replay();
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"s_user_clickvideo", "s_user_clickvideo_fail"}));
  EXPECT_TRUE(h.log().contains("没有找到插屏"));
  EXPECT_TRUE(ButtonControl::isclickLevel);
  EXPECT_TRUE(shown(gm->djsPanel)) << "the count-down of the new run";
  // The local name hides the method, hence this->. The list is copied once and checked for being
  // empty before it is indexed.
  auto events = this->events();
  ASSERT_FALSE(events.empty());
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(events[0].parameters[0], (sdk::analytics::Parameter{"type", std::int64_t{0}}));
}

TEST_F(Buttons, AReplayPlaysTheLevelOfTheRunJustPlayed) {
  save->data.SetLevel(5);
  save->level = 5;
  // Differs from the saved level on purpose: a replay that used this stale choice would play 9
  // instead of 5.
  ButtonControl::nowlevel = 9;  // picked in the list some time before
  buttons->Click_Sy();
  buttons->Click_Start();
  h.stepSeconds(6);
  // No picture was answered, so the run is lost and the saved level does not move on.
  gm->GameOver();
  EXPECT_EQ(save->level, 5) << "lost: nothing was answered";
  buttons->Click_Replay();
  EXPECT_TRUE(ButtonControl::isclickLevel);
  EXPECT_EQ(ButtonControl::nowlevel, 5);
}

TEST_F(Buttons, ALevelFromTheListPlaysThatLevelsModes) {
  save->data.SetLevel(10);
  save->level = 10;
  buttons->Click_Level(4);
  EXPECT_TRUE(ButtonControl::isclickLevel);
  EXPECT_EQ(ButtonControl::nowlevel, 4);
  EXPECT_FALSE(shown(gm->mainPanel));
  // Level 10 is saved and 4 is picked. The run time follows the first, the modes follow the
  // second, and 60 seconds over 6 pictures give the 10 checked below.
  EXPECT_EQ(gm->bigerTime, 60) << "the run time comes from the saved level";
  h.stepSeconds(5.1);
  EXPECT_EQ(GameManager::currentModeIndex(), 1) << "level 4 is category hunt";
  EXPECT_EQ(gm->wincount, 6);
  EXPECT_FLOAT_EQ(gm->smallTime, 10);
}

TEST_F(Buttons, BackFromTheLevelListShowsTheMenuWithTheRunReset) {
  buttons->Click_SelectLevel();
  EXPECT_TRUE(shown(gm->selectLevel));
  // Both fields are set away from their reset values, so the checks below can tell that going back
  // resets them.
  gm->isnotct = true;
  gm->rightcount = 3;
  buttons->Click_Back();
  EXPECT_FALSE(shown(gm->selectLevel));
  EXPECT_FALSE(shown(gm->syPanel));
  EXPECT_FALSE(shown(gm->ctPanel));
  EXPECT_TRUE(shown(gm->mainPanel));
  EXPECT_EQ(gm->rightcount, 0);
  EXPECT_FALSE(gm->isnotct);
}

TEST_F(Buttons, ASinglePictureLevelWithoutATemplateGoesBackToTheList) {
  buttons->Click_LoadLevel(9999);
  EXPECT_TRUE(shown(gm->ctPanel));
  // The panel is open but no picture is in play, and the log names the path that was looked up.
  EXPECT_FALSE(gm->isstart);
  EXPECT_TRUE(h.log().contains("GameObject/Level/9999"));
}

}  // namespace
