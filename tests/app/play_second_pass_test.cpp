// Find 10, "More games", the level list's Next Level and the card boards' results, played
// headless through the real game scene and its input path.

#include "engine/scene.h"
#include "game/flow/button_control.h"
#include "game/modes/game_jz.h"
#include "game/windows/language_window.h"
#include "game/windows/pause_window.h"
#include "game/windows/scroll_list.h"
#include "game_session.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

namespace {

// A null reference counts as not shown, so a panel that is not set fails an EXPECT_TRUE instead of
// crashing the test.
bool shown(const engine::Ref<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// A null reference reads the same as an empty text, so a check against "" covers both.
std::string textOf(const engine::Ref<engine::Text>& text) {
  return text ? text->text() : "";
}

// The level Find 10 has in play: the first child of picPos that is not its permanent "Panel".
std::string levelInPlay(GameManager& gm) {
  for (int i = 0; i < gm.picPos->childCount(); ++i) {
    const std::string name = gm.picPos->child(i)->gameObject().name();
    if (name != "Panel") return name;
  }
  // With nothing but "Panel" left under picPos there is no level in play; the pause test relies on
  // this to see that the level is gone.
  return "";
}

// Googletest builds a new fixture for each test, so each one plays in its own GameSession and no
// score, save or open panel carries over.
class FindTen : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need it. They leave only this helper, not the test that
  // called it.
  void start(int level) {
    ASSERT_TRUE(s.press("Click_CT"));
    ASSERT_TRUE(s.press("Click_LoadLevel", level));
    s.harness().step(2);
  }
  // Taps the first active object with the tag; false when there is none.
  bool tapTagged(const std::string& tag) {
    // The tagged objects are looked up again on each call. Tests that tap several times in a row
    // thus get whatever is first at that moment, not an object an earlier tap has already used up.
    auto objects = s.tagged(tag);
    if (objects.empty()) return false;
    s.tapObject(*objects.front());
    s.harness().step(2);
    return true;
  }
  // The results need not be up right after the last tap, so this keeps the game running until the
  // panel shows, and fails if the limit of 5 passes first.
  void untilResults() {
    ASSERT_TRUE(s.runUntil([&] { return shown(s.gm().gameoverPanel); }, 5));
  }
  GameSession s;
};

TEST_F(FindTen, ALossShowsWhatWasMissedAndReplayStartsTheLevelAgain) {
  start(1);
  // Counted before any tap, to be compared with the count after the replay. It must be above zero,
  // or the check for no "Right" objects after the loss would prove nothing.
  const int differences = static_cast<int>(s.tagged("Right").size());
  ASSERT_GT(differences, 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapTagged("Wrong"));
  EXPECT_TRUE(s.tagged("Right").empty()) << "the third wrong tap shows every missed difference";
  untilResults();
  EXPECT_TRUE(shown(s.gm().lose));

  ASSERT_TRUE(s.press("Click_Replay"));
  s.harness().step(2);
  EXPECT_FALSE(shown(s.gm().gameoverPanel));
  EXPECT_TRUE(s.gm().isct && s.gm().isstart) << "Find 10 is on again";
  // A level's object is named after its number, so start(1) gives "1(Clone)" and the next picture
  // is "2(Clone)".
  EXPECT_EQ(levelInPlay(s.gm()), "1(Clone)");
  EXPECT_EQ(textOf(s.gm().ctFoundText), "0/10");
  EXPECT_EQ(static_cast<int>(s.tagged("Right").size()), differences);
}

TEST_F(FindTen, AWinLeavesTheTimedRunsLevelAndNextLevelOpensTheNextPicture) {
  // Read before the level starts, so that the comparison after the win would show any change the
  // win made to the save.
  const int savedLevel = s.save().level;
  start(1);
  // The bound is the game's own constant, so the test taps as many differences as the game asks
  // for. A failed tap prints its index.
  for (int i = 0; i < GameManager::kSingleDifferences; ++i) ASSERT_TRUE(tapTagged("Right")) << i;
  untilResults();
  EXPECT_TRUE(shown(s.gm().win));
  EXPECT_EQ(s.save().level, savedLevel) << "Find 10's win is not a timed run's";
  EXPECT_NE(textOf(s.gm().usetimeText), "") << "seconds per answer come from its own clock";

  ASSERT_TRUE(s.press("ClickNextLevel"));
  s.harness().step(2);
  EXPECT_FALSE(shown(s.gm().gameoverPanel));
  EXPECT_EQ(levelInPlay(s.gm()), "2(Clone)");
  EXPECT_TRUE(s.gm().isstart);
}

TEST_F(FindTen, ItsPauseButtonLeadsBackToTheMenu) {
  start(1);
  // The path is checked for null because the object is dereferenced for the tap below.
  engine::GameObject* pause = s.harness().find("Canvas/Backdrop/SingleHeader/Find10Pause");
  ASSERT_NE(pause, nullptr);
  s.tapObject(*pause);
  s.harness().step(30);
  auto* top = Game::UI::UIManager::Instance()->GetCurrentTopWindow();
  // The cast gives null both when no window is open and when the top one is of another class, so
  // one check covers both.
  ASSERT_NE(dynamic_cast<PauseWindow*>(top), nullptr);
  engine::GameObject* menu =
      s.harness().find("UI Root/Canvas/PopupRoot/PauseWindow(Clone)/Panel/MenuButton");
  ASSERT_NE(menu, nullptr);
  s.tapObject(*menu);
  s.harness().step(30);
  EXPECT_TRUE(shown(s.gm().mainPanel));
  EXPECT_FALSE(s.gm().isct);
  EXPECT_EQ(levelInPlay(s.gm()), "");
}

TEST(MoreGames, TheRightSumCountsAndThreeOddOneOutAnswersFollowEachOther) {
  GameSession s;
  ASSERT_TRUE(s.press("Click_Xyx"));
  auto* sum = s.gm().xyxPanel->getComponentInChildren<Game_JZ>();
  ASSERT_NE(sum, nullptr);
  const std::string firstTarget = textOf(sum->rightCount);
  // The right answer can stand on either panel, so the tag decides which one to tap.
  engine::GameObject* right = sum->pan1->compareTag("Right") ? sum->pan1.get() : sum->pan2.get();
  s.tapObject(*right);
  // No step comes between the tap and this check: the count must have risen by the time tapObject
  // returns.
  EXPECT_EQ(s.gm().rightcount, 1) << "the sum is answered where it stands";
  ASSERT_TRUE(s.runUntil([&] { return s.gm().isstart; }, 2)) << "and a new question comes";

  // The sum's right panel is tagged too: the odd one out is the board's tile.
  const auto oddTile = [&]() -> engine::GameObject* {
    // Searched anew on each call, and null while the board has no odd tile, which keeps the
    // runUntil below waiting for the next question.
    for (engine::GameObject* o : s.tagged("Right")) {
      if (o != sum->pan1.get() && o != sum->pan2.get()) return o;
    }
    return nullptr;
  };
  ASSERT_TRUE(s.press("Click_Start"));
  for (int answer = 0; answer < 3; ++answer) {
    ASSERT_TRUE(s.runUntil([&] { return s.gm().isstart && oddTile(); }, 3)) << answer;
    s.harness().step(3);  // the new tiles take their places in the board's grid
    s.tapObject(*oddTile());
    // The sum already counted as 1 and starting the board does not reset it, so the three answers
    // bring the count to 2, 3 and 4.
    EXPECT_EQ(s.gm().rightcount, 2 + answer) << answer;
  }
  EXPECT_FALSE(shown(s.gm().gameoverPanel));
}

TEST(LevelList, NextLevelAfterAWonLevelChosenFromTheListPlaysTheLevelAfterIt) {
  GameSession s;
  s.save().level = 11;  // saved level 12, as the player counts
  ASSERT_TRUE(s.press("Click_SelectLevel"));
  ASSERT_TRUE(s.press("Click_Level", 4));  // level 5
  ASSERT_TRUE(s.runUntil([&] { return s.gm().isstart; }, 10));
  // Won: every picture solved (how is the modes' business, played elsewhere).
  s.gm().rightcount = s.gm().wincount;
  // The counts were made equal just above, so ending the game here takes the winning branch
  // without playing the pictures.
  s.gm().GameOver();
  ASSERT_TRUE(shown(s.gm().win));
  EXPECT_EQ(s.save().level, 11) << "a level other than the saved one leaves it";

  ASSERT_TRUE(s.press("ClickNextLevel"));
  // Levels are counted from 0 here: level 4 was played, so the next is 4 + 1 = 5, which the HUD
  // shows as "6". Going on from the saved level 11 would have given 12.
  EXPECT_EQ(ButtonControl::lastRunLevel, 5) << "level 6, as the player counts";
  EXPECT_EQ(s.gm().hudLevelText->text(), "6");
}

TEST(LanguageList, HintsAtTheRowsOutOfSightAndScrollsWithTheMouseWheel) {
  GameSession s;
  Game::UI::UIManager::Instance()->ShowWindow<LanguageWindow>();
  s.harness().step(30);
  engine::GameObject* window =
      s.harness().find("UI Root/Canvas/PopupRoot/LanguageWindow(Clone)/Panel/List");
  ASSERT_NE(window, nullptr);
  auto* list = window->getComponent<ScrollList>();
  ASSERT_NE(list, nullptr);
  engine::GameObject& above = window->transform().find("MoreAbove")->gameObject();
  engine::GameObject& below = window->transform().find("MoreBelow")->gameObject();
  EXPECT_FALSE(above.activeSelf());
  EXPECT_TRUE(below.activeSelf()) << "thirteen languages, nine rows in sight";

  const auto turn = [&](float notches) {
    // The wheel turns during one step only. The input is then cleared, since left in place it
    // would turn the wheel again on the following step.
    s.harness().setExtraInput([notches](engine::Input& in) { in.wheelTurned(notches); });
    s.harness().step();
    s.harness().setExtraInput(nullptr);
    s.harness().step();
  };
  turn(-2);  // towards the player: down the list
  // One notch moves the list by one row, which is its height plus the gap to the next.
  EXPECT_FLOAT_EQ(list->offset(), 2 * (list->rowHeight + list->spacing));
  EXPECT_TRUE(above.activeSelf() && below.activeSelf());
  // Far more than is left: with nine of thirteen rows in sight only four can scroll in, so the
  // list has to stop at its end.
  turn(-20);
  EXPECT_TRUE(above.activeSelf());
  EXPECT_FALSE(below.activeSelf()) << "the last row is in sight";
  turn(20);
  // Twenty notches up are again more than the way back, and the offset stops at 0 without going
  // negative.
  EXPECT_FLOAT_EQ(list->offset(), 0);
  EXPECT_FALSE(above.activeSelf());
}

}  // namespace
