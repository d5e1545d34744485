/*
 * Loads the boards of three puzzle modes many times over and checks each against the rule a player
 * relies on: one odd tile out, one picture scattered once more than the others, one sum equal to
 * the target. The fixtures write small picture folders and templates, build the panels the mode
 * looks for, add the mode and then fill in its text field. Each test calls LoadLevel and reads the
 * outcome back from tags, sprite names and texts. Since boards are drawn at random, the rules are
 * checked on every board, and the variety only over the whole loop.
 */
#include "engine/ui/graphic.h"
#include "game/modes/game_jz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "localization/localization_text.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Category pictures named "<category>-<number>": twelve of each board category 0 to 3, then
// five birds (category 4), in the folder's order.
std::vector<std::string> categoryPictures() {
  std::vector<std::string> names;
  for (int category = 0; category < 5; ++category) {
    // Two digits keep the text order equal to the number order: "3-09" sorts before "3-10", while
    // "3-9" would sort after it. The folder holds 4 * 12 + 5 = 53 pictures.
    for (int i = 0; i < (category < 4 ? 12 : 5); ++i) {
      names.push_back(std::to_string(category) + "-" + (i < 10 ? "0" : "") + std::to_string(i));
    }
  }
  return names;
}

int categoryOf(const std::string& picture) {
  // Reads one digit, so it holds only for categories 0 to 9: "4-03" gives 4.
  return picture.at(0) - '0';
}

class CategoryHunt : public ::testing::Test, public ModesFixture {
 protected:
  CategoryHunt() {
    writePictures("找分类", categoryPictures());
    writeTileTemplate();
    panel = &object("Panel");
    auto& hint = object("CategoryHint");
    label = &object("Label", &hint).addComponent<LocalizationText>();
    hunt = &addMode<Game_ZBT>();
    // addMode has already run a frame by now, so the field is set after the component's first
    // frame but before any LoadLevel a test makes.
    hunt->jsText = &hint;
  }
  GameObject* panel = nullptr;
  LocalizationText* label = nullptr;
  Game_ZBT* hunt = nullptr;
};

TEST_F(CategoryHunt, OneOddTileOfAnotherCategoryIsRightAndTheRestAreWrong) {
  // The position of a key is its category number, so "mammal" means pictures starting with "2-".
  // Birds, category 4, have no key here: they may turn up as the odd tile but not as the category
  // asked for.
  const std::vector<std::string> keys = {"fruit", "vegetable", "mammal", "fish"};
  std::map<int, int> oddCategories;
  for (int board = 0; board < 40; ++board) {
    hunt->LoadLevel();
    h.step();
    const auto key = std::find(keys.begin(), keys.end(), label->keyString());
    ASSERT_NE(key, keys.end()) << label->keyString();
    const int category = static_cast<int>(key - keys.begin());
    auto tiles = children(*panel);
    ASSERT_GE(tiles.size(), 3u);
    ASSERT_LE(tiles.size(), 5u);
    int right = 0;
    for (GameObject* tile : tiles) {
      const int shows = categoryOf(pictureOn(*tile, 0));
      if (tile->tag() == "Right") {
        ++right;
        EXPECT_NE(shows, category) << "the odd tile is of another category";
        ++oddCategories[shows];
      } else {
        EXPECT_EQ(tile->tag(), "Wrong");
        EXPECT_EQ(shows, category);
      }
    }
    EXPECT_EQ(right, 1);
  }
  // Checked after all 40 boards, because a single board shows just one odd category.
  EXPECT_GE(oddCategories.size(), 3u) << "odd tiles come from several categories";
}

TEST_F(CategoryHunt, ClearingRemovesEveryTileAndAnEmptyPanelStaysEmpty) {
  // The first clear runs with no board loaded and must do no harm. The second one removes a real
  // board.
  hunt->ClearOldLevel();
  hunt->LoadLevel();
  hunt->ClearOldLevel();
  h.step();
  EXPECT_TRUE(children(*panel).empty());
}

class CountMode : public ::testing::Test, public ModesFixture {
 protected:
  CountMode() {
    writePictures("找分类", {"a", "b", "c", "d", "e"});
    writeScatteredTemplate();
    writeTileTemplate();
    scattered = &object("BtnPanel");
    buttons = &object("Panel");
    auto& hint = object("CountHint");
    object("Label", &hint);
    count = &object("Count", &hint).addComponent<engine::Text>();
    mode = &addMode<Game_SM>();
    mode->jsText = &hint.addComponent<engine::Text>();
  }
  GameObject *scattered = nullptr, *buttons = nullptr;
  engine::Text* count = nullptr;
  Game_SM* mode = nullptr;
};

TEST_F(CountMode, ThePictureShownOnceMoreHasTheRightButton) {
  std::map<std::string, int> shownCounts;
  for (int board = 0; board < 30; ++board) {
    mode->LoadLevel();
    h.step();
    const int m = std::stoi(count->text());
    ASSERT_TRUE(m == 1 || m == 2) << m;
    ++shownCounts[count->text()];
    std::map<std::string, int> times;
    auto pictures = children(*scattered);
    for (GameObject* p : pictures) ++times[pictureOn(*p)];
    // Two pictures appear m times and one m + 1 times: for m = 2 that is 2 + 2 + 3 = 7.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(3 * m + 1));

    auto answers = children(*buttons);
    ASSERT_EQ(answers.size(), 3u);
    std::vector<std::string> onButtons;
    int right = 0;
    for (GameObject* b : answers) {
      const std::string picture = pictureOn(*b, 0);
      onButtons.push_back(picture);
      const bool isRight = b->tag() == "Right";
      right += isRight;
      // Indexing the map adds a zero entry for a button picture that was never scattered, so such
      // a button fails here and also pushes the size check below past three.
      EXPECT_EQ(times[picture], isRight ? m + 1 : m) << picture;
    }
    EXPECT_EQ(right, 1);
    // std::unique only finds neighbouring duplicates, so the names are sorted first.
    std::sort(onButtons.begin(), onButtons.end());
    EXPECT_EQ(std::unique(onButtons.begin(), onButtons.end()), onButtons.end())
        << "three different pictures";
    EXPECT_EQ(times.size(), 3u) << "only the three pictures are scattered";
  }
  EXPECT_EQ(shownCounts.size(), 2u) << "m is drawn from 1 and 2";
}

TEST_F(CountMode, ClearingRemovesThePicturesAndTheButtons) {
  mode->LoadLevel();
  mode->ClearOldLevel();
  h.step();
  EXPECT_TRUE(children(*scattered).empty());
  EXPECT_TRUE(children(*buttons).empty());
}

TEST(SumCompare, TheTargetIsTheSumOnThePanelTaggedRight) {
  ModesFixture f;
  auto& question = f.object("Question");
  // The panels and texts are wired before the step, because the first question already writes to
  // them.
  auto& jz = question.addComponent<Game_JZ>();
  jz.pan1 = &f.object("Pan1");
  jz.pan2 = &f.object("Pan2");
  jz.pan1Text = &f.object("Pan1Text").addComponent<engine::Text>();
  jz.pan2Text = &f.object("Pan2Text").addComponent<engine::Text>();
  jz.rightCount = &f.object("Target").addComponent<engine::Text>();
  f.h.step();  // the first question comes before the first frame
  auto sum = [](const std::string& text) {
    const auto plus = text.find('+');
    // Splits at the plus sign: "12+30" gives 12 and 30, and the sum 42.
    const int a = std::stoi(text.substr(0, plus)), b = std::stoi(text.substr(plus + 1));
    EXPECT_TRUE(a >= 0 && a <= 98 && b >= 0 && b <= 98) << text;
    return a + b;
  };
  int firstRight = 0;
  for (int asked = 0; asked < 60; ++asked) {
    // The first pass checks the question that came with the step above, and the other 59 passes
    // ask for a new one.
    if (asked > 0) jz.LoadLevel();
    ASSERT_NE(jz.pan1->tag(), jz.pan2->tag());
    const bool first = jz.pan1->tag() == "Right";
    EXPECT_EQ((first ? jz.pan2 : jz.pan1)->tag(), "Wrong");
    firstRight += first;
    EXPECT_EQ(std::stoi(jz.rightCount->text()), sum((first ? jz.pan1Text : jz.pan2Text)->text()));
  }
  // Together the two bounds demand that each panel was right at least once in the 60 questions.
  EXPECT_GT(firstRight, 0);
  EXPECT_LT(firstRight, 60) << "either panel can be the right one";
}

}  // namespace
