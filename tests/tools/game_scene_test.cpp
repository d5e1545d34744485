// The game scene scenegen writes, opened as the player opens it: it loads cleanly, gives the
// game components everything they reach for, starts on the main menu, labels everything from
// the language table, and plays when tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/locked_level.h"
#include "game/flow/timer.h"
#include "game/modes/game_fpz.h"
#include "game/modes/game_jz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "game/modes/rotate_card.h"
#include "game_content_fixture.h"
#include "localization/localization_mgr.h"
#include "localization/localization_text.h"

namespace {

using engine::GameObject;

class GameScene : public GameContent {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openScene()) << problemsInLog();
    gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
  }

  // The shown button whose click runs `method`; fails the test when there is none.
  GameObject* buttonCalling(const std::string& method, std::optional<int> argument = {}) {
    for (engine::Button* b : h.scene().findComponents<engine::Button>()) {
      for (const auto& binding : b->onClick) {
        if (binding.method == method && (!argument || binding.argument == argument)) {
          return &b->gameObject();
        }
      }
    }
    ADD_FAILURE() << "no shown button calls " << method;
    return nullptr;
  }
  void press(const std::string& method, std::optional<int> argument = {}) {
    if (GameObject* b = buttonCalling(method, argument)) tapOn(*b);
  }

  // The active objects under the placed level tagged `tag`.
  std::vector<GameObject*> placedTagged(const std::string& tag) {
    std::vector<GameObject*> out;
    engine::Transform* placed = gm->picPos->child(0);
    if (!placed || placed->gameObject().name() == "Panel") return out;
    for (GameObject* go : objectsUnder(placed->gameObject())) {
      if (go->activeInHierarchy() && go->compareTag(tag)) out.push_back(go);
    }
    return out;
  }

  GameManager* gm = nullptr;
};

bool shown(const engine::Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}

TEST_F(GameScene, OpensWithoutAWarningOrAnError) {
  h.step(10);
  EXPECT_EQ(problemsInLog(), "");
}

TEST_F(GameScene, GivesTheGameComponentsEveryReferenceTheyUse) {
  const struct {
    const char* field;
    bool set;
  } references[] = {
      {"GameManager.tipPanel", bool(gm->tipPanel)},
      {"GameManager.selectLevel", bool(gm->selectLevel)},
      {"GameManager.tipText", bool(gm->tipText)},
      {"GameManager.gamestarttipText", bool(gm->gamestarttipText)},
      {"GameManager.gameoverPanel", bool(gm->gameoverPanel)},
      {"GameManager.startPanel", bool(gm->startPanel)},
      {"GameManager.loadPanel", bool(gm->loadPanel)},
      {"GameManager.win", bool(gm->win)},
      {"GameManager.lose", bool(gm->lose)},
      {"GameManager.ctPanel", bool(gm->ctPanel)},
      {"GameManager.syPanel", bool(gm->syPanel)},
      {"GameManager.sytipPanel", bool(gm->sytipPanel)},
      {"GameManager.mainPanel", bool(gm->mainPanel)},
      {"GameManager.xyxPanel", bool(gm->xyxPanel)},
      {"GameManager.djsPanel", bool(gm->djsPanel)},
      {"GameManager.gamebgPanel", bool(gm->gamebgPanel)},
      {"GameManager.zhedangPre", bool(gm->zhedangPre)},
      {"GameManager.picPos", bool(gm->picPos)},
      {"GameManager.rightcountText", bool(gm->rightcountText)},
      {"GameManager.rightText", bool(gm->rightText)},
      {"GameManager.usetimeText", bool(gm->usetimeText)},
      {"GameManager.timeText", bool(gm->timeText)},
      {"GameManager.maxCountText", bool(gm->maxCountText)},
      {"GameManager.winCountText", bool(gm->winCountText)},
      {"GameManager.ctFoundText", bool(gm->ctFoundText)},
      {"Timer.small_Djs", Timer::instance && Timer::instance->small_Djs},
      {"Timer.biger_Djs", Timer::instance && Timer::instance->biger_Djs},
      {"Game_ZBT.jsText", Game_ZBT::instance && Game_ZBT::instance->jsText},
      {"Game_SM.jsText", Game_SM::instance && Game_SM::instance->jsText},
  };
  for (const auto& r : references) EXPECT_TRUE(r.set) << r.field << " is not set";

  EXPECT_EQ(gm->uiPanel.size(), 6u);
  for (const auto& panel : gm->uiPanel) EXPECT_TRUE(panel) << "an entry of uiPanel is not set";
  ASSERT_EQ(gm->canPlay.size(), 40u);
  for (const auto& b : gm->canPlay) {
    ASSERT_TRUE(b);
    EXPECT_NE(b->getComponent<engine::Button>(), nullptr) << b->name();
    EXPECT_NE(b->transform().child(0), nullptr) << b->name() << " has no lock mark";
    EXPECT_NE(b->getComponent<LockedLevel>(), nullptr) << b->name();
  }
  ASSERT_EQ(gm->ctHearts.size(), static_cast<std::size_t>(GameManager::kSingleWrongTaps));
  for (const auto& heart : gm->ctHearts) EXPECT_TRUE(heart) << "an entry of ctHearts is not set";

  // What the components reach for through those references.
  EXPECT_NE(gm->tipText->getComponent<LocalizationText>(), nullptr);
  EXPECT_EQ(Timer::instance->biger_Djs->type, engine::Image::Type::Filled);
  engine::Transform* category = Game_ZBT::instance->jsText->transform().child(0);
  ASSERT_NE(category, nullptr);
  EXPECT_NE(category->gameObject().getComponent<LocalizationText>(), nullptr);
  engine::Transform* count = Game_SM::instance->jsText->transform().child(1);
  ASSERT_NE(count, nullptr);
  EXPECT_NE(count->gameObject().getComponent<engine::Text>(), nullptr);

  std::vector<Game_JZ*> sums;
  for (GameObject* go : allObjects()) {
    if (auto* jz = go->getComponent<Game_JZ>()) sums.push_back(jz);
  }
  ASSERT_EQ(sums.size(), 1u);
  EXPECT_TRUE(sums[0]->pan1 && sums[0]->pan2 && sums[0]->pan1Text && sums[0]->pan2Text &&
              sums[0]->rightCount);
}

TEST_F(GameScene, StartsOnTheMainMenuAlone) {
  for (const auto& panel : gm->uiPanel) {
    EXPECT_EQ(shown(panel), panel.get() == gm->mainPanel.get()) << panel->name();
  }
  for (const auto* hidden : {&gm->gamebgPanel, &gm->tipPanel, &gm->djsPanel, &gm->gameoverPanel,
                             &gm->loadPanel, &gm->zhedangPre}) {
    EXPECT_FALSE(shown(*hidden)) << (*hidden)->name();
  }
  // Whatever a board holds, nothing is built yet.
  for (const char* board : {"Panel", "BtnPanel", "FpzPanel", "Fpz2BtnPanel", "Fpz2Panel"}) {
    GameObject* panel = h.scene().find(board);
    ASSERT_NE(panel, nullptr) << board;
    EXPECT_EQ(panel->transform().childCount(), 0) << board;
  }
}

TEST_F(GameScene, LaysTheBoardPanelsOutForWhatTheModesPutInThem) {
  // Both the category hunt and the count mode take the first shown "Panel": the board panel,
  // not the permanent child of picPos.
  GameObject* panel = h.scene().find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->transform().parent(), gm->picPos.get());
  ASSERT_NE(gm->picPos->child(0), nullptr);
  EXPECT_EQ(gm->picPos->child(0)->gameObject().name(), "Panel");

  // A tile's collider is authored at the tile's size, so the grids that hold tiles must give
  // their cells exactly that size.
  auto tile = h.engine().resources().load<engine::Template>("Prefab/不同类别1");
  ASSERT_NE(tile, nullptr);
  const engine::Vec2 tileSize = tile->root().getComponent<engine::RectTransform>()->sizeDelta();
  for (const char* name : {"Panel", "Fpz2Panel"}) {
    auto* grid = h.scene().find(name)->getComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr) << name;
    EXPECT_EQ(grid->cellSize, tileSize) << name;
  }
  // The count mode scatters its pictures over ten places.
  GameObject* scattered = h.scene().find("BtnPanel");
  auto* grid = scattered->getComponent<engine::GridLayoutGroup>();
  const engine::Rect area = scattered->getComponent<engine::RectTransform>()->rect();
  const int rows =
      static_cast<int>((area.height + grid->spacing.y) / (grid->cellSize.y + grid->spacing.y));
  EXPECT_GE(rows * grid->constraintCount, 10);
  // The tile and count boards centre a short second row under the first.
  for (const char* name : {"Panel", "BtnPanel"}) {
    EXPECT_TRUE(h.scene().find(name)->getComponent<engine::GridLayoutGroup>()->alignShortLastRow)
        << name;
  }

  // The curtain closes at (0, +-480) and covers the screen.
  GameObject& hint = object("HintPage1");
  engine::Transform* curtain = hint.transform().child(0);
  ASSERT_NE(curtain, nullptr);
  ASSERT_EQ(curtain->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* half = curtain->child(i)->gameObject().getComponent<engine::RectTransform>();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->sizeDelta(), (engine::Vec2{1080, 960}));
    EXPECT_EQ(curtain->child(i)->localPosition(), (engine::Vec3{0, i == 0 ? 480.f : -480.f, 0}));
  }
  EXPECT_NE(h.scene().find("Father"), nullptr);
}

// The screen rectangle of a UI object, in design pixels.
struct ScreenBox {
  float x0, y0, x1, y1;
};
ScreenBox screenBox(const GameObject& go) {
  engine::Vec3 c[4];
  go.getComponent<engine::RectTransform>()->worldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST_F(GameScene, KeepsTheClocksOverTheCurtainAndTheMoreGamesPartsApart) {
  // Drawn in sibling order: the curtain, then the run's clocks, then the answer marks.
  GameObject& father = object("Father");
  EXPECT_GT(gm->gamebgPanel->transform().siblingIndex(), gm->tipPanel->transform().siblingIndex());
  EXPECT_EQ(father.transform().parent(), gm->gamebgPanel->transform().parent());
  EXPECT_GT(father.transform().siblingIndex(), gm->gamebgPanel->transform().siblingIndex());

  // "More games": the sum question keeps clear of the category line the odd-one-out board
  // shows below it, and the board's start button stands on the cloud that hides the board.
  press("Click_Xyx");
  EXPECT_FALSE(
      overlap(screenBox(object("SumQuestion")), screenBox(*Game_ZBT::instance->jsText.get())));
  GameObject* start = buttonCalling("Click_Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->transform().parent(), &gm->startPanel->transform());
}

TEST_F(GameScene, LabelsEverythingFromTheLanguageTable) {
  ASSERT_TRUE(LocalizationMgr::IsInit());
  int labels = 0;
  for (GameObject* go : allObjects()) {
    for (engine::Text* text : go->getComponents<engine::Text>()) {
      if (auto* localized = dynamic_cast<LocalizationText*>(text)) {
        ++labels;
        EXPECT_TRUE(LocalizationMgr::GetString(localized->keyString()))
            << go->name() << " shows the key \"" << localized->keyString()
            << "\", which the language table does not have";
      } else {
        // Only numbers are written as they are.
        const std::string shown = text->text();
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(),
                                [](unsigned char c) { return std::isdigit(c); }))
            << go->name() << " shows \"" << shown << "\" without the language table";
      }
    }
  }
  EXPECT_GT(labels, 30);
}

TEST_F(GameScene, GivesEveryButtonAnOperationItsTargetHas) {
  std::vector<int> listed, single;
  for (GameObject* go : allObjects()) {
    auto* b = go->getComponent<engine::Button>();
    if (!b) continue;
    EXPECT_FALSE(b->onClick.empty()) << go->name() << " does nothing";
    for (const auto& binding : b->onClick) {
      ASSERT_TRUE(binding.target) << go->name();
      bool found = false;
      for (const auto& c : binding.target->components()) {
        found |= c->typeInfo().name() == binding.component &&
                 c->typeInfo().method(binding.method) != nullptr;
      }
      EXPECT_TRUE(found) << go->name() << " calls " << binding.component << "." << binding.method
                         << ", which " << binding.target->name() << " does not have";
      if (binding.method == "Click_Level") listed.push_back(binding.argument.value_or(-1));
      if (binding.method == "Click_LoadLevel") single.push_back(binding.argument.value_or(-1));
    }
  }
  // The level list's buttons, in canPlay order, choose levels 0 to 39.
  for (std::size_t i = 0; i < gm->canPlay.size(); ++i) {
    auto* b = gm->canPlay[i]->getComponent<engine::Button>();
    ASSERT_EQ(b->onClick.size(), 1u);
    EXPECT_EQ(b->onClick[0].argument, static_cast<int>(i));
  }
  EXPECT_EQ(listed.size(), 40u);
  // Every single-picture button has its level.
  EXPECT_GE(single.size(), 20u);
  for (int level : single) {
    EXPECT_TRUE(h.engine().resources().exists(engine::AssetKind::Template,
                                              "GameObject/Level/" + std::to_string(level)))
        << "level " << level;
  }
}

TEST_F(GameScene, GivesTappableObjectsCollidersOverTheirRectanglesInFrontOfTheBoard) {
  for (GameObject* go : allObjects()) {
    auto* box = go->getComponent<engine::BoxCollider>();
    if (!box) continue;
    auto* rt = go->getComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr) << go->name();
    EXPECT_EQ((engine::Vec2{box->size.x, box->size.y}), rt->sizeDelta()) << go->name();
    EXPECT_LT(box->center.z, 0) << go->name();
  }
}

// Each mode builds its board from the scene's templates into the scene's panels, where taps
// reach it: the answer pieces through the tap handler, the cards through the UI.
TEST_F(GameScene, PutsEveryBoardWhereTheTapsReachIt) {
  gm->ShowPanel("");
  const struct {
    const char* mode;
    std::function<void()> build;
    const char* answers;  // the panel holding the answer pieces
  } boards[] = {
      {"category hunt", [] { Game_ZBT::instance->LoadLevel(); }, "Panel"},
      {"count", [] { Game_SM::instance->LoadLevel(); }, "Panel"},
      {"cards, second version", [] { Fpz_Version2::instance->LoadLevels(2, 4); }, "Fpz2Panel"},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.mode);
    gm->ClearLoadLevel();
    board.build();
    h.step();
    GameObject* right = nullptr;
    for (GameObject* piece : objectsUnder(*h.scene().find(board.answers))) {
      if (piece->compareTag("Right")) right = piece;
    }
    ASSERT_NE(right, nullptr);
    gm->isstart = true;
    const int before = gm->rightcount;
    tapOn(*right);
    EXPECT_EQ(gm->rightcount, before + 1);
    EXPECT_NE(h.scene().find("Canvas/圈(Clone)"), nullptr) << "the right mark shows";
  }

  gm->ClearLoadLevel();
  Game_Fpz::instance->LoadLevels(2, 2);
  h.step();
  auto cards = h.scene().findComponents<RotateCard>();
  ASSERT_EQ(cards.size(), 4u);
  tapOn(cards[0]->gameObject());
  EXPECT_TRUE(cards[0]->isInFront) << "the card was clicked";
  EXPECT_EQ(problemsInLog(), "");
}

// A tap on a difference and one on a shared object of a single-picture level.
TEST_F(GameScene, PlaysASinglePictureLevelTappedThroughTheScreen) {
  press("Click_CT");
  ASSERT_TRUE(shown(gm->ctPanel));
  press("Click_LoadLevel", 1);
  EXPECT_FALSE(shown(gm->ctPanel));
  ASSERT_TRUE(gm->isstart);
  auto right = placedTagged("Right");
  ASSERT_GE(right.size(), 20u) << "every difference of the level, in both pictures";
  const int rightBefore = gm->rightcount, wrongBefore = gm->wrongcount;

  GameObject* difference = right[0];
  tapOn(*difference);
  EXPECT_EQ(gm->rightcount, rightBefore + 1);
  EXPECT_EQ(gm->wrongcount, wrongBefore);
  EXPECT_TRUE(difference->transform().child(0)->gameObject().activeSelf())
      << "the found mark shows";
  EXPECT_EQ(placedTagged("Right").size(), right.size() - 2) << "found in both pictures";

  auto wrong = placedTagged("Wrong");
  auto shared = std::find_if(wrong.begin(), wrong.end(),
                             [](GameObject* go) { return go->name() != "Background"; });
  ASSERT_NE(shared, wrong.end());
  tapOn(**shared);
  EXPECT_EQ(gm->rightcount, rightBefore + 1);
  EXPECT_EQ(gm->wrongcount, wrongBefore + 1);
  EXPECT_EQ(problemsInLog(), "");
}

// A frame in which nothing moves in the hierarchy keeps the UI's drawing order: working it
// out again walks the whole tree, and a per-frame walk is what makes a standing screen slow.
TEST_F(GameScene, KeepsTheDrawingOrderOverQuietFrames) {
  auto quietFramesKeepIt = [&](const char* screen) {
    h.step(30);  // whatever opened has settled
    const auto before = h.engine().ui().drawOrderGeneration(h.scene());
    h.step(20);
    EXPECT_EQ(h.engine().ui().drawOrderGeneration(h.scene()), before) << screen;
  };
  quietFramesKeepIt("the main menu");
  press("Click_CT");
  press("Click_LoadLevel", 1);
  ASSERT_TRUE(gm->isstart);
  quietFramesKeepIt("a picture in play");
}

TEST_F(GameScene, OpensATimedRunOnOneEasyDifferenceAfterTheCountDown) {
  press("Click_Sy");
  ASSERT_TRUE(shown(gm->syPanel));
  press("Click_Start");
  EXPECT_TRUE(shown(gm->djsPanel));
  // Five seconds of count-down, one of hint and one of the curtain opening.
  h.stepSeconds(7.2);
  ASSERT_TRUE(gm->isstart);
  EXPECT_TRUE(shown(gm->gamebgPanel));
  EXPECT_FALSE(shown(gm->tipPanel));
  EXPECT_FALSE(shown(gm->djsPanel));
  for (const auto& panel : gm->uiPanel) EXPECT_FALSE(shown(panel)) << panel->name();
  // One of the first easy folder's levels, in the order the run drew.
  const std::string placed = gm->picPos->child(0)->gameObject().name();
  ASSERT_TRUE(placed.ends_with("(Clone)")) << placed;
  EXPECT_TRUE(h.engine().resources().exists(
      engine::AssetKind::Template,
      "GameObject/level1/" + placed.substr(0, placed.size() - std::string_view("(Clone)").size())))
      << placed;
  auto right = placedTagged("Right");
  ASSERT_EQ(right.size(), 2u) << "one difference, in both pictures";

  tapOn(*right[1]);
  EXPECT_EQ(gm->rightcount, 1);
  EXPECT_EQ(gm->pic_index, 1);
  EXPECT_EQ(problemsInLog(), "");
}

}  // namespace
