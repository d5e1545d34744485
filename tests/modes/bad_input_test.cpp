/*
 * Builds game boards from resources of which one is missing or malformed, and checks that this
 * costs one error line and an empty board, not a crash. Each table row writes its files and
 * returns a function that builds the board; one parameterised test runs that function twice for
 * every row. A separate test covers a missing mark template, where the player's answer must still
 * count.
 */
#include "engine/physics/box_collider.h"
#include "game/modes/game_fpz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "game/modes/select.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Set-up and build are separate steps, so that the test can put old objects into the panels and
// clear the log in between.
struct BadBoard {
  const char* label;
  // Writes the resources (one of them broken), builds the scene and returns the build.
  std::function<std::function<void()>(ModesFixture&)> prepare;
  const char* named;  // what the one error line names
  std::vector<const char*> panels;
};

// Numbering starts at 100: pictures(3) gives p100, p101 and p102, all of equal length, so text
// order is number order.
std::vector<std::string> pictures(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("p" + std::to_string(100 + i));
  return names;
}

std::function<void()> categoryHunt(ModesFixture& f) {
  f.object("Panel");
  auto& mode = f.addMode<Game_ZBT>();
  // The function holds a reference to the mode, so it may only be called while the fixture lives.
  return [&mode] { mode.LoadLevel(); };
}

std::function<void()> countMode(ModesFixture& f) {
  f.object("BtnPanel");
  f.object("Panel");
  auto& mode = f.addMode<Game_SM>();
  return [&mode] { mode.LoadLevel(); };
}

std::function<void()> matching(ModesFixture& f) {
  f.object("FpzPanel");
  auto& mode = f.addMode<Game_Fpz>();
  return [&mode] { mode.LoadLevels(2, 2); };
}

std::function<void()> oddCardOut(ModesFixture& f) {
  f.object("Fpz2BtnPanel");
  f.object("Fpz2Panel");
  f.addMode<Game_Fpz>();
  auto& mode = f.addMode<Fpz_Version2>();
  return [&mode] { mode.LoadLevels(2, 4); };
}

const BadBoard kBadBoards[] = {
    {"category pictures missing",
     [](ModesFixture& f) {
       // One picture too few: with the 53 of the next case the pictures pass and the error is
       // about the tile.
       f.writePictures("找分类", pictures(52));
       f.writeTileTemplate();
       return categoryHunt(f);
     },
     "\"找分类\"",
     {"Panel"}},
    {"tile without its picture child",
     [](ModesFixture& f) {
       f.writePictures("找分类", pictures(53));
       // Has the collider but not the "Image" child that writeTileTemplate adds.
       f.write("Prefab/不同类别1.template.json",
               R"({"object": {"name": "t", "components": [{"type": "BoxCollider"}]}})");
       return categoryHunt(f);
     },
     "\"Prefab/不同类别1\"",
     {"Panel"}},
    {"scattered picture without an image",
     [](ModesFixture& f) {
       f.writePictures("找分类", pictures(3));
       f.writeTileTemplate();
       f.write("Prefab/不同类别.template.json", R"({"object": {"name": "s"}})");
       return countMode(f);
     },
     "\"Prefab/不同类别\"",
     {"BtnPanel", "Panel"}},
    {"count pictures missing",
     [](ModesFixture& f) {
       // Two pictures are too few here; the case above gets past this point with three.
       f.writePictures("找分类", pictures(2));
       f.writeTileTemplate();
       f.writeScatteredTemplate();
       return countMode(f);
     },
     "\"找分类\"",
     {"BtnPanel", "Panel"}},
    {"card without its back",
     [](ModesFixture& f) {
       f.writePictures("Pic", pictures(2));
       // Only the front side is present; the child "背面" is left out.
       f.write("Prefab/翻牌子.template.json", R"({"object": {"name": "c",
           "components": [{"type": "RotateCard"}],
           "children": [{"name": "正面", "components": [{"type": "Image"}]}]}})");
       return matching(f);
     },
     "\"Prefab/翻牌子\"",
     {"FpzPanel"}},
    {"too few card pictures",
     [](ModesFixture& f) {
       // A 2 x 2 board needs two different pictures, each on two cards.
       f.writePictures("Pic", pictures(1));
       f.writeCardTemplate("Prefab/翻牌子", "RotateCard");
       return matching(f);
     },
     "\"Pic\"",
     {"FpzPanel"}},
    {"second-version card of the first version",
     [](ModesFixture& f) {
       f.writePictures("Pic", pictures(4));
       f.writeTileTemplate();
       // The file is where the second version looks for its card, but it carries RotateCard
       // instead of RotateVerson2.
       f.writeCardTemplate("Prefab/翻牌子版本2", "RotateCard");
       return oddCardOut(f);
     },
     "\"Prefab/翻牌子版本2\"",
     {"Fpz2BtnPanel", "Fpz2Panel"}},
};

class BadInput : public ::testing::TestWithParam<BadBoard> {};

TEST_P(BadInput, IsOneErrorNamingItAndAnEmptyBoard) {
  ModesFixture f;
  auto build = GetParam().prepare(f);
  // Gives each panel a leftover child, so that an empty panel afterwards proves that the failed
  // build cleared it.
  for (const char* panel : GetParam().panels) f.object("earlier board", f.h.find(panel));
  f.h.log().clear();
  build();
  f.h.step();
  EXPECT_EQ(f.errorsMentioning(GetParam().named), 1);
  // The total must be one as well, so the fault may not set off further errors that name something
  // else.
  EXPECT_EQ(f.h.log().lines(engine::LogLevel::Error).size(), 1u);
  for (const char* panel : GetParam().panels) {
    EXPECT_TRUE(ModesFixture::children(*f.h.find(panel)).empty()) << panel;
  }
  build();  // the run goes on: the next attempt fails the same way
  f.h.step();
  // The log is not cleared between the builds, so the second failure brings the count to 2.
  EXPECT_EQ(f.errorsMentioning(GetParam().named), 2);
}

INSTANTIATE_TEST_SUITE_P(Boards, BadInput, ::testing::ValuesIn(kBadBoards), [](const auto& board) {
  std::string name = board.param.label;
  for (char& ch : name) {
    // Test names may hold only letters, digits and underscores: "card without its back" becomes
    // "card_without_its_back". The cast is needed because isalnum is undefined for negative char
    // values.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(BadMarks, AMissingMarkTemplateIsAnErrorAndTheAnswerStillCounts) {
  ModesFixture f;
  f.mainCamera();
  f.object("Canvas");
  f.object("Father");
  f.object("EventSystem").addComponent<Select>();
  auto& right = f.object("difference");
  right.setTag("Right");
  // The box is 100 wide around the tapped point, so it covers x from 490 to 590.
  right.transform().setPosition({540, 960, 0});
  right.addComponent<engine::BoxCollider>().size = {100, 100, 1};
  f.startTimedRun(5);
  f.h.step();
  f.h.log().clear();
  f.h.tap({540, 960});
  f.h.step();
  EXPECT_EQ(f.gm->rightcount, 1);
  EXPECT_EQ(f.errorsMentioning("\"Prefab/圈\""), 1);
  // No half-made mark may be left under the canvas.
  EXPECT_TRUE(ModesFixture::children(*f.h.find("Canvas")).empty());
}

}  // namespace
