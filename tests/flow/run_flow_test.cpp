/*
 * Plays whole runs by calling the manager's answer, reset and results methods directly, then
 * checks counters, clocks, panels and the saved level. Effects that come later, such as the
 * results panel, are reached by moving time on with stepSeconds. Timed runs (isnotct) and
 * single-picture play (isct) use the same counters, so tests that go from one to the other call
 * ResetGame and set the mode again. The level list is drawn from the saved level and from the
 * stars of won runs.
 */
#include "engine/platform.h"
#include "flow_fixture.h"
#include "game/flow/level_stars.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Run : public ::testing::Test, public FlowFixture {};

TEST_F(Run, StreaksCountTheLongestRunOfRightAnswers) {
  startTimedRun(10);
  for (bool right : {true, true, true, false, true}) {
    right ? gm->Click_Right() : gm->Click_Wrong();
  }
  // The wrong answer closes a streak of three, which savemaxCount keeps while maxrightCount starts
  // again and ends at 1. pic_index moves on right answers only, so five answers leave it at 4.
  EXPECT_EQ(gm->savemaxCount, 3);
  EXPECT_EQ(gm->maxrightCount, 1);
  EXPECT_EQ(gm->rightcount, 4);
  EXPECT_EQ(gm->wrongcount, 1);
  EXPECT_EQ(gm->clickCount, 5);
  EXPECT_EQ(gm->pic_index, 4);
}

TEST_F(Run, AWrongAnswerCostsTenSecondsAndEndsTheRunWhenTimeRunsOut) {
  startTimedRun(6);
  timer->biger_Time = 15;
  timer->small_Time = 1;
  // 15 - 10 leaves 5 s, so the run goes on and the picture clock starts again at 60 / 6 = 10 s.
  gm->Click_Wrong();
  EXPECT_FLOAT_EQ(timer->biger_Time, 5);
  EXPECT_FLOAT_EQ(timer->small_Time, gm->smallTime);
  EXPECT_EQ(gm->wrongcount, 1);
  EXPECT_FALSE(shown(gm->gameoverPanel));

  gm->Click_Wrong();  // 5 s left: the penalty ends the run at once, uncounted
  EXPECT_TRUE(shown(gm->gameoverPanel));
  EXPECT_TRUE(shown(gm->lose));
  EXPECT_EQ(gm->wrongcount, 1);
  EXPECT_EQ(gm->clickCount, 1);
}

TEST_F(Run, TheWinningAnswerSchedulesTheResultsAndNoNextPicture) {
  startTimedRun(6);
  for (int i = 0; i < 5; ++i) gm->Click_Right();
  // Lets the requests of the first five answers finish, so that whatever happens below comes from
  // the sixth.
  h.stepSeconds(1.5);  // the five next-picture requests run their course
  gm->isstart = true;
  gm->Click_Right();
  // The two steps bracket the delay: no results after 0.9 s, results by 1.1 s.
  h.stepSeconds(0.9);
  EXPECT_FALSE(shown(gm->gameoverPanel));
  h.stepSeconds(0.2);
  EXPECT_TRUE(shown(gm->gameoverPanel));
  EXPECT_TRUE(shown(gm->win));
  EXPECT_EQ(save->level, 1) << "a won run raises the saved level";
}

TEST_F(Run, SinglePicturePlayEndsAtTheTenthRightOrTheThirdWrong) {
  gm->isct = true;
  gm->isstart = true;
  // With this much time on the run clock, only the number of answers can bring up the results.
  timer->biger_Time = 1000;
  // The tap handler closes the picture before it reports; the picture opens again.
  gm->isstart = false;
  gm->Click_Right();
  EXPECT_TRUE(gm->isstart) << "single-picture play goes on after an answer";
  // Nine right answers so far, one short of the end, so even two seconds later there are no
  // results.
  for (int i = 0; i < 8; ++i) gm->Click_Right();
  h.stepSeconds(2);
  EXPECT_FALSE(shown(gm->gameoverPanel));
  gm->Click_Right();
  h.stepSeconds(1.05);
  EXPECT_TRUE(shown(gm->gameoverPanel));

  gm->gameoverPanel->setActive(false);
  gm->ResetGame();
  // ResetGame clears the mode, so it has to be chosen again.
  gm->isct = true;
  timer->biger_Time = 1000;
  gm->Click_Wrong();
  gm->Click_Wrong();
  h.stepSeconds(2);
  EXPECT_FALSE(shown(gm->gameoverPanel));
  gm->Click_Wrong();
  h.stepSeconds(1.05);
  EXPECT_TRUE(shown(gm->gameoverPanel));
}

TEST_F(Run, ResultsShowExactAccuracyAndATruncatedAverage) {
  struct Case {
    int right, counted;
    float runTime, left;
    std::string accuracy, average;
  };
  // Accuracy is rounded to a whole percent and then written with two decimals: 1 of 8 is 12.5 and
  // shows 13.00%. The average is the time used over the answers, cut off: (60 - 12.9) / 3 = 15.7
  // shows 15. The last two cases have no counted answers and must not divide by zero.
  for (const auto& c : std::vector<Case>{{2, 3, 60, 12.9f, "67.00%", "15"},
                                         {1, 8, 60, 12.9f, "13.00%", "5"},
                                         {3, 3, 120, 0, "100.00%", "40"},
                                         {5, 5, 60, 12.9f, "100.00%", "9"},
                                         {0, 0, 60, 60, "0.00%", "0"},
                                         {2, 0, 60, 30, "100.00%", "0"}}) {
    gm->rightcount = c.right;
    gm->clickCount = c.counted;
    gm->bigerTime = c.runTime;
    timer->biger_Time = c.left;
    gm->Show_GameOver();
    EXPECT_EQ(text(gm->rightText), c.accuracy) << c.right << "/" << c.counted;
    EXPECT_EQ(text(gm->usetimeText), c.average) << c.right << "/" << c.counted;
    EXPECT_EQ(text(gm->rightcountText), std::to_string(c.right));
  }
  engine::platform::setSystemLanguage(engine::SystemLanguage::French);
  gm->rightcount = 2;
  gm->clickCount = 3;
  gm->Show_GameOver();
  EXPECT_EQ(text(gm->rightText), "67,00%");
  engine::platform::setSystemLanguage(engine::SystemLanguage::English);
}

TEST_F(Run, FindTensResultsAreItsOwnAndItsWinLeavesTheTimedRunsLevel) {
  startTimedRun(10);
  for (int i = 0; i < 4; ++i) gm->Click_Right();  // a timed run's best streak of 4
  gm->ResetGame();
  gm->isct = true;
  timer->biger_Time = 1000;
  // Ten right and one wrong: the best streak is the eight after the miss, and the tenth right
  // answer ends the play.
  for (bool right : {true, true, false, true, true, true, true, true, true, true, true}) {
    gm->isstart = false;
    right ? gm->Click_Right() : gm->Click_Wrong();
  }
  // Set while the results are still pending, since they read the clock when they open. 55.5 / 11
  // is 5.05 and shows 5; a further second on the clock would not change that.
  timer->ct_time = 55.5f;
  h.stepSeconds(1.05);
  ASSERT_TRUE(shown(gm->gameoverPanel));
  EXPECT_TRUE(shown(gm->win));
  EXPECT_EQ(text(gm->usetimeText), "5") << "55 seconds over 11 answers";
  EXPECT_EQ(text(gm->maxCountText), "8") << "the best streak of this play, not of the timed runs";
  EXPECT_EQ(save->level, 0) << "Find 10's win leaves the timed runs' level alone";
}

TEST_F(Run, ResettingKeepsTheBestStreakAndTheAdvertCounter) {
  startTimedRun(10);
  gm->Click_Right();
  gm->Click_Right();
  gm->guanggao = 2;
  gm->ResetGame();
  EXPECT_EQ(gm->savemaxCount, 2);
  EXPECT_EQ(gm->guanggao, 2);
  EXPECT_EQ(gm->rightcount, 0);
  // All mode flags are cleared, so whoever starts the next run has to set isct or isnotct again.
  EXPECT_FALSE(gm->isnotct || gm->isstart || gm->isct);
  EXPECT_FALSE(timer->small_Djs->gameObject().activeSelf());
}

TEST_F(Run, TheHintSequenceOpensThePictureTwoSecondsLater) {
  // The sequence moves the two curtain halves of the hint page, so the test builds that page with
  // the names and nesting used here.
  auto& page = h.scene().createObject("HintPage1", &gm->tipPanel->transform());
  auto& curtain = h.scene().createObject("Curtain", &page.transform());
  auto& upper = h.scene().createObject("Upper", &curtain.transform());
  auto& lower = h.scene().createObject("Lower", &curtain.transform());
  startTimedRun(6);
  gm->isstart = false;
  gm->isnotct = false;
  gm->pic_index = 2;
  gm->ShowTipPanel();
  EXPECT_TRUE(shown(gm->tipPanel));
  EXPECT_EQ(upper.transform().localPosition(), (engine::Vec3{0, 480, 0}));
  // Each step is slightly over a second, so rounding in the frames cannot leave a one-second wait
  // unfinished.
  h.stepSeconds(1.02);
  EXPECT_FALSE(gm->isstart);
  h.stepSeconds(1.02);
  EXPECT_EQ(upper.transform().localPosition(), (engine::Vec3{0, 1600, 0}));
  EXPECT_EQ(lower.transform().localPosition(), (engine::Vec3{0, -1600, 0}));
  EXPECT_TRUE(gm->isstart);
  EXPECT_TRUE(gm->isnotct);
  EXPECT_FALSE(shown(gm->tipPanel));
  // 6 pictures to win less a pic_index of 2 leaves 4.
  EXPECT_EQ(text(gm->winCountText), "4");
}

TEST_F(Run, RunTimeFollowsTheSavedLevel) {
  // The levels sit on both sides of each change: 120 s up to level 1, 60 s from 2 to 22, 70 s from
  // 23 to 27, then 80 s.
  for (auto [level, seconds] : std::vector<std::pair<int, float>>{
           {0, 120}, {1, 120}, {2, 60}, {22, 60}, {23, 70}, {27, 70}, {28, 80}, {100, 80}}) {
    // SetTime goes by the record in save->data, while ShowCanPlay goes by save->level; setting
    // only one of them leaves the other method on the old level.
    save->data.SetLevel(level);
    gm->SetTime();
    EXPECT_EQ(gm->bigerTime, seconds) << level;
    EXPECT_EQ(timer->biger_Time, seconds) << level;
  }
}

TEST_F(Run, LevelButtonsUnlockUpToTheSavedLevel) {
  save->level = 3;
  // Disabled beforehand, so that it would show if ShowCanPlay switched it on.
  gm->canPlay[0]->getComponent<engine::Button>()->setEnabled(false);
  gm->ShowCanPlay();
  for (int i = 0; i < 10; ++i) {
    auto* button = gm->canPlay[i]->getComponent<engine::Button>();
    bool locked = gm->canPlay[i]->transform().child(0)->gameObject().activeSelf();
    if (i == 0) {
      EXPECT_FALSE(button->enabled()) << "button 0 is left as it was";
    } else {
      EXPECT_EQ(button->enabled(), i <= 3) << i;
      EXPECT_EQ(locked, i > 3) << i;
    }
  }
  save->level = 50;
  gm->ShowCanPlay();  // never beyond the last button
  EXPECT_TRUE(gm->canPlay[9]->getComponent<engine::Button>()->enabled());
}

TEST_F(Run, TheLevelListRingsTheNextLevelAndShowsTheBestStarsOfWonOnes) {
  for (auto& b : gm->canPlay) {
    h.scene().createObject("Current", &b->transform());
    auto& stars = h.scene().createObject("Stars", &b->transform());
    for (int s = 0; s < 3; ++s) {
      h.scene().createObject("Star", &stars.transform()).addComponent<engine::Image>();
    }
  }
  // Level 3 won with 7 of 10 (two stars), then with 10 of 10 (three), then 1 of 2 (kept three);
  // level 4 with 9 of 10 (three).
  for (auto [right, answers] : {std::pair{7, 10}, {10, 10}, {1, 2}}) {
    // GameOver files the stars under lastRunLevel, so it is set before each run. Passing `right`
    // as the number to win makes every one of these runs a win.
    ButtonControl::lastRunLevel = 3;
    startTimedRun(right);
    gm->rightcount = right;
    gm->clickCount = answers;
    gm->GameOver();
  }
  ButtonControl::lastRunLevel = 4;
  gm->rightcount = gm->wincount = 9;
  gm->clickCount = 10;
  gm->GameOver();
  gm->isct = true;  // Find 10's wins earn no stars in the level list
  ButtonControl::lastRunLevel = 5;
  gm->GameOver();

  // The wins above raised the level as well, so it is set back to the one the ring is expected on.
  save->level = 5;
  gm->ShowCanPlay();
  const auto starsOf = [&](int level) {
    engine::Transform* stars = gm->canPlay[level]->transform().find("Stars");
    // A hidden row stands for a level without stars; in a visible row, an earned star is drawn at
    // full alpha.
    if (!stars->gameObject().activeSelf()) return 0;
    int bright = 0;
    for (int s = 0; s < 3; ++s) {
      bright += stars->child(s)->gameObject().getComponent<engine::Image>()->color.a == 1;
    }
    return bright;
  };
  EXPECT_EQ(starsOf(3), 3);
  EXPECT_EQ(starsOf(4), 3);
  EXPECT_EQ(starsOf(5), 0);
  EXPECT_EQ(starsOf(2), 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gm->canPlay[i]->transform().find("Current")->gameObject().activeSelf(), i == 5) << i;
  }
  // Seven of ten earns the second star and six of ten does not.
  EXPECT_EQ(StarsForRun(7, 10), 2);
  EXPECT_EQ(StarsForRun(6, 10), 1);
}

TEST_F(Run, AWonRunFromTheLevelListRaisesTheLevelOnlyAtTheSavedOne) {
  save->level = 7;
  ButtonControl::isclickLevel = true;
  // Replaying level 4 with 7 saved must not raise the saved level, but it does use up the
  // isclickLevel flag, which is why the flag is set again below.
  ButtonControl::nowlevel = 4;
  startTimedRun(1);
  gm->rightcount = 1;
  gm->GameOver();
  EXPECT_EQ(save->level, 7);
  EXPECT_FALSE(ButtonControl::isclickLevel);

  ButtonControl::isclickLevel = true;
  ButtonControl::nowlevel = 7;
  gm->GameOver();
  EXPECT_EQ(save->level, 8);
  auto finishes = events();
  ASSERT_GE(finishes.size(), 2u);
  EXPECT_EQ(finishes.back().name, "s_level_finish");
}

TEST_F(Run, LockedLevelButtonsAreGreyedAndOpenOnesShowTheirColours) {
  for (auto& b : gm->canPlay) b->addComponent<engine::Image>();
  save->level = 3;
  gm->ShowCanPlay();
  for (int i = 1; i < 10; ++i) {
    const engine::Color c = gm->canPlay[i]->getComponent<engine::Image>()->color;
    // A channel below 1 means greyed, which must hold for exactly the buttons above level 3.
    EXPECT_EQ(c.r<1, i> 3) << i;
  }
  // Button 9 was greyed by the call before, so this also checks that unlocking restores the
  // colour.
  save->level = 9;
  gm->ShowCanPlay();
  EXPECT_EQ(gm->canPlay[9]->getComponent<engine::Image>()->color.r, 1) << "unlocked: as drawn";
}

TEST_F(Run, AWinAtTheLargestLevelKeepsItAndTheListOpensEveryButton) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  save->level = kLargest;
  save->data.SetLevel(kLargest);
  startTimedRun(1);
  gm->rightcount = 1;
  // Adding one to the largest int would overflow, so the win has to leave the level where it is.
  gm->GameOver();
  EXPECT_EQ(save->level, kLargest) << "the level stops at the largest value";
  // The record is emptied, so the value checked next has to come from the file.
  save->data.SetLevel(0);
  save->InitGame();
  EXPECT_EQ(save->level, kLargest) << "and the save file holds it";
  gm->SetTime();
  EXPECT_EQ(gm->bigerTime, 80) << "the next run is one of the highest level, not a negative one";

  // The level is far beyond the ten buttons, so the list has to stop at the last one and open them
  // all.
  gm->ShowCanPlay();
  for (int i = 1; i < 10; ++i) {
    EXPECT_TRUE(gm->canPlay[i]->getComponent<engine::Button>()->enabled()) << i;
    EXPECT_FALSE(gm->canPlay[i]->transform().child(0)->gameObject().activeSelf()) << i;
  }
}

}  // namespace
