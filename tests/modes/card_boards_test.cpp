/*
 * Plays the two card modes on a laid-out panel: one where equal pictures are matched, and one
 * where the single card without a twin must be named by a button. Each fixture writes its
 * templates and pictures, adds the mode and deals a board; the tests then tap cards at their
 * screen positions and let time pass in measured steps. What they check is the state of the cards,
 * the counters of the game manager and the panels it opens. Boards are dealt at random, so tests
 * find cards by picture and not by place.
 */
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/game_fpz.h"
#include "game/modes/rotate_card.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class CardBoard : public ModesFixture {
 public:
  // A 1080 x 1920 panel under "Canvas" laying its cards out in two columns of 200 x 200 cells.
  GameObject& cardPanel(const std::string& name) {
    // canvas() makes a new object on each call, so an existing "Canvas" is looked up first and a
    // second panel shares it.
    GameObject* root = h.find("Canvas");
    auto& panel = object(name, root ? root : &canvas());
    panel.addComponent<engine::RectTransform>().setSizeDelta({1080, 1920});
    auto& grid = panel.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = {200, 200};
    grid.spacing = {40, 40};
    grid.constraintCount = 2;
    grid.childAlignment = engine::TextAlign::MiddleCenter;
    return panel;
  }

  // Clicks the card where it shows on the screen.
  void click(const GameObject& card) {
    // The grid must have placed the cards before this is read, which is why tests step a frame
    // between dealing and clicking.
    const auto at = card.transform().position();
    h.tap({at.x, at.y});
    h.step();
  }

  // Groups the cards by the sprite on child 0, the face in writeCardTemplate, which can be read
  // while the face is hidden. The map is sorted by name, so on a board with two pictures begin()
  // and rbegin() are always two different ones.
  template <typename Card>
  static std::map<std::string, std::vector<Card*>> byPicture(const GameObject& panel) {
    std::map<std::string, std::vector<Card*>> cards;
    for (GameObject* c : children(panel))
      cards[pictureOn(*c, 0)].push_back(c->getComponent<Card>());
    return cards;
  }

  // All signs have to agree: the flag, which side is active, and the back's angle. The angle is
  // accepted on both sides of the wrap, since a turn that ends a hair below zero can read as
  // 359.995 instead of -0.005.
  static bool faceDown(const TurningCard& card) {
    const auto& t = card.transform();
    const auto& front = t.find("正面")->gameObject();
    const auto& back = t.find("背面")->gameObject();
    const float y = back.transform().localEulerAngles().y;
    return !card.isInFront && !front.activeSelf() && back.activeSelf() &&
           (y < 0.01f || y > 359.99f);
  }
};

class Matching : public ::testing::Test, public CardBoard {
 protected:
  // Templates and pictures are written before the mode is added, so they are in the store when it
  // runs its first frame and deals.
  Matching() {
    writeCardTemplate("Prefab/翻牌子", "RotateCard");
    writePictures("Pic", {"p0", "p1", "p2", "p3"});
    writeMarkTemplates();
    panel = &cardPanel("FpzPanel");
    object("Father");
    fpz = &addMode<Game_Fpz>();
    save->data.SetLevel(28);  // every picture of the level is a card board
    fpz->LoadLevels(2, 2);
    h.step();
  }
  GameObject* panel = nullptr;
  Game_Fpz* fpz = nullptr;
};

// Four cells make 4 / 2 = 2 pictures, so each group must hold exactly two cards, all of them face
// down after the deal.
TEST_F(Matching, ATwoByTwoBoardHoldsTwoPicturesOnTwoCardsEach) {
  auto cards = byPicture<RotateCard>(*panel);
  ASSERT_EQ(cards.size(), 2u);
  for (auto& [picture, pair] : cards) {
    EXPECT_EQ(pair.size(), 2u) << picture;
    for (RotateCard* card : pair) EXPECT_TRUE(faceDown(*card));
  }
}

TEST_F(Matching, ASolvedBoardIsOneRightAnswerMarkedOverTheBoard) {
  struct Case {
    int wincount;
    bool runEnds;
  };
  // The same solved board is played twice: with five answers needed the run goes on to another
  // picture, with one needed it ends in a win.
  for (const Case c : {Case{5, false}, Case{1, true}}) {
    SCOPED_TRACE(c.wincount);
    // startTimedRun leaves pic_index, rightcount and clickCount alone, so the reset has to clear
    // what the previous case counted.
    gm->ResetGame();
    startTimedRun(c.wincount);
    fpz->LoadLevels(2, 2);
    h.step();
    auto pairs = byPicture<RotateCard>(*panel);
    ASSERT_EQ(pairs.size(), 2u);
    auto first = pairs.begin()->second, second = pairs.rbegin()->second;

    click(first[0]->gameObject());
    click(first[1]->gameObject());
    h.stepSeconds(0.6);
    EXPECT_TRUE(first[0]->isOver && first[1]->isOver);
    // coverCount counts matched pairs, not cards: two cards turned, one pair.
    EXPECT_FLOAT_EQ(fpz->coverCount, 1);
    EXPECT_EQ(gm->pic_index, 0) << "half a board is no picture";
    // The match is noted before the cards vanish; this extra quarter second is what lets both
    // sides of each card be hidden.
    h.stepSeconds(0.25);
    for (RotateCard* card : first) {
      for (GameObject* side : children(card->gameObject())) EXPECT_FALSE(side->activeSelf());
    }

    click(second[0]->gameObject());
    click(second[1]->gameObject());
    int frames = 0;
    while (gm->pic_index == 0 && frames++ < 60) h.step();
    EXPECT_EQ(gm->pic_index, 1);
    EXPECT_EQ(gm->rightcount, 1);
    // Four cards were clicked, yet the board adds one click and one right answer.
    EXPECT_EQ(gm->clickCount, 1) << "a solved board is one answer, so accuracy stays a share";
    EXPECT_EQ(gm->maxrightCount, 1);
    EXPECT_FALSE(gm->isstart);
    EXPECT_NE(h.find("圈(Clone)"), nullptr) << "the solved board is marked";
    if (c.runEnds) {
      h.stepSeconds(1.05);
      EXPECT_TRUE(gm->gameoverPanel->activeSelf());
      EXPECT_TRUE(gm->win->activeSelf());
    } else {
      h.stepSeconds(1.25);
      EXPECT_TRUE(gm->tipPanel->activeSelf()) << "the next picture follows the mark";
      auto next = children(*panel);
      EXPECT_EQ(next.size(), 4u);
      for (GameObject* card : next) EXPECT_TRUE(faceDown(*card->getComponent<RotateCard>()));
    }
    // Both cases share one game manager, so panels opened here are closed by hand; otherwise the
    // next case could find them already active.
    gm->gameoverPanel->setActive(false);
    gm->tipPanel->setActive(false);
  }
}

TEST_F(Matching, AMatchedPairLeavesEmptyPlacesOnTheBoard) {
  startTimedRun(5);
  fpz->LoadLevels(2, 2);
  h.step();
  auto pairs = byPicture<RotateCard>(*panel);
  ASSERT_EQ(pairs.size(), 2u);
  auto pair = pairs.begin()->second;
  // As in the game's template, the card itself is an image (its face), under its two sides.
  for (auto& [picture, cards] : pairs) {
    for (RotateCard* card : cards) card->gameObject().addComponent<engine::Image>();
  }
  click(pair[0]->gameObject());
  click(pair[1]->gameObject());
  // Covers both stages timed in the solved-board test, 0.6 s until the match is noted and 0.25 s
  // until the sides are hidden.
  h.stepSeconds(0.9);
  for (RotateCard* card : pair) {
    EXPECT_TRUE(card->gameObject().activeSelf()) << "the card keeps its place";
    EXPECT_FALSE(card->getComponent<engine::Image>()->enabled()) << "but nothing of it shows";
  }
  for (RotateCard* card : pairs.rbegin()->second) {
    EXPECT_TRUE(card->getComponent<engine::Image>()->enabled());
  }
}

TEST_F(Matching, TwoDifferentCardsStayUpAMomentThenTurnBackAndNothingIsCounted) {
  startTimedRun(5);
  auto pairs = byPicture<RotateCard>(*panel);
  // One card from each end of the map, so the two pictures are sure to differ.
  RotateCard* a = pairs.begin()->second[0];
  RotateCard* b = pairs.rbegin()->second[0];
  click(a->gameObject());
  h.stepSeconds(0.6);
  ASSERT_TRUE(a->isInFront);
  click(a->gameObject());  // a face-up card takes no click
  h.stepSeconds(0.6);
  EXPECT_TRUE(a->isInFront);

  click(b->gameObject());
  // After 0.7 s both cards are still face up but already marked as turning back; 0.9 s later, 1.6
  // s after the second click, they must lie face down.
  h.stepSeconds(0.7);
  EXPECT_TRUE(a->isInFront && b->isInFront) << "both stay up long enough to remember";
  EXPECT_TRUE(a->turningBack && b->turningBack);
  h.stepSeconds(0.9);
  EXPECT_TRUE(faceDown(*a));
  EXPECT_TRUE(faceDown(*b));
  EXPECT_FALSE(a->isOver || b->isOver);
  EXPECT_FLOAT_EQ(fpz->coverCount, 0);
  EXPECT_EQ(gm->pic_index, 0);
  EXPECT_EQ(gm->rightcount, 0);
}

// Shuffle reorders the list it is given and also returns it. Its order depends on the clock, so
// equal lists shuffled in the same tick come out equal, and only h.step() brings a new order.
TEST_F(Matching, TheShuffleNeverDrawsTheLastPlaceAsAPartner) {
  std::set<std::vector<int>> orders;
  for (int tick = 0; tick < 100; ++tick) {
    std::vector<int> cards = {0, 1, 2, 3};
    fpz->Shuffle(cards);
    std::vector<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    // Only its own turn moves the last entry, always to an earlier place.
    EXPECT_NE(cards[3], 3);
    orders.insert(cards);

    std::vector<int> again = {0, 1, 2, 3};
    EXPECT_EQ(fpz->Shuffle(again), cards) << "one clock tick, one order";
    h.step();
  }
  // Four cards have 24 orders, and the 6 that end in 3 are ruled out above, which leaves 18 to
  // draw from; more than three of them must turn up in 100 ticks.
  EXPECT_GT(orders.size(), 3u) << "later ticks reorder differently";
  std::vector<int> one = {7};
  // With a single card there is no earlier place to swap with, so it has to come back unchanged,
  // and an empty list likewise.
  EXPECT_EQ(fpz->Shuffle(one), std::vector<int>{7});
  std::vector<int> none;
  EXPECT_TRUE(fpz->Shuffle(none).empty());
}

// Sets up the mode with one card that has no twin. Cards go to "Fpz2BtnPanel" and the answer
// buttons to "Fpz2Panel", so the two sets can be counted apart. Game_Fpz is already on the game
// manager when Fpz_Version2 runs its first frame.
class OddCardOut : public ::testing::Test, public CardBoard {
 protected:
  OddCardOut() {
    writeCardTemplate("Prefab/翻牌子版本2", "RotateVerson2");
    writeTileTemplate();
    writePictures("Pic", {"p0", "p1", "p2", "p3", "p4"});
    cards = &cardPanel("Fpz2BtnPanel");
    buttons = &object("Fpz2Panel");
    addMode<Game_Fpz>();
    fpz2 = &addMode<Fpz_Version2>();
  }
  GameObject *cards = nullptr, *buttons = nullptr;
  Fpz_Version2* fpz2 = nullptr;
};

TEST_F(OddCardOut, PairsAndOneSingleCardWithItsRightButton) {
  struct Case {
    int width, height;
    std::size_t pairs;
  };
  // The last pair of cells gives only one card: 2 x 4 = 8 cells make 3 pairs and a single, 7 cards
  // with 4 buttons; 1 x 2 = 2 cells make no pair, 1 card with 1 button.
  for (const Case c : {Case{2, 4, 3}, Case{1, 2, 0}}) {
    SCOPED_TRACE(c.width * c.height);
    fpz2->LoadLevels(c.width, c.height);
    h.step();
    auto board = byPicture<RotateVerson2>(*cards);
    std::string single;
    std::size_t pairs = 0;
    for (auto& [picture, same] : board) {
      if (same.size() == 1) single = picture;
      pairs += same.size() == 2;
      EXPECT_LE(same.size(), 2u);
    }
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(children(*cards).size(), 2 * c.pairs + 1);
    ASSERT_FALSE(single.empty());

    auto answers = children(*buttons);
    ASSERT_EQ(answers.size(), c.pairs + 1);
    std::set<std::string> onButtons;
    for (GameObject* b : answers) {
      onButtons.insert(pictureOn(*b, 0));
      // The tag carries the answer: only the button with the single card's picture is "Right".
      EXPECT_EQ(b->tag(), pictureOn(*b, 0) == single ? "Right" : "Wrong");
    }
    EXPECT_EQ(onButtons.size(), board.size()) << "one button per picture on the board";
  }
}

TEST_F(OddCardOut, TwoFaceUpCardsAlwaysTurnBack) {
  startTimedRun(5);
  fpz2->LoadLevels(2, 4);
  h.step();
  auto board = byPicture<RotateVerson2>(*cards);
  // Takes two cards with the same picture on purpose: in the matching mode they would be solved,
  // here they must turn back like any others.
  auto twins =
      std::find_if(board.begin(), board.end(), [](auto& p) { return p.second.size() == 2; });
  ASSERT_NE(twins, board.end());
  h.log().clear();
  for (RotateVerson2* card : twins->second) click(card->gameObject());
  EXPECT_EQ(h.log().count("进入了ok"), 2);
  h.stepSeconds(1.5);
  for (RotateVerson2* card : twins->second) {
    EXPECT_TRUE(faceDown(*card));
    EXPECT_FALSE(card->isOver);
  }
  // The counters only count upward, so a sum of zero means that each of them is zero.
  EXPECT_EQ(gm->pic_index + gm->rightcount + gm->clickCount, 0);
}

}  // namespace
