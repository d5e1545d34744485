// The whole game, headless, played through its real scene and input path.

#include "app/autoplay.h"
#include "app/screen_targets.h"
#include "engine/physics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/flow/button_control.h"
#include "game/flow/locked_level.h"
#include "game/flow/timer.h"
#include "game/modes/game_ct.h"
#include "game/modes/game_zbt.h"
#include "game/modes/rotate_card.h"
#include "game_session.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Plays `runs` timed runs with the autoplay driver; returns its JSON lines.
std::vector<nlohmann::json> autoplay(GameSession& game, app::AutoplayOptions options,
                                     double seconds = 600) {
  // The driver writes one JSON document per line into this stream, and the text is parsed only
  // after the runs are over. A run cut off by the time limit still returns the lines written so
  // far, so callers check the size before reading an entry.
  std::ostringstream out;
  app::Autoplay player(game.harness().engine(), options, out);
  // The driver adds its input through this hook, and its afterFrame serves as the end condition
  // below. runUntil tests that condition once before its first frame and once after each frame, so
  // input and result stay in step.
  game.harness().setExtraInput([&](engine::Input& in) { player.feed(in); });
  bool done = game.runUntil([&] { return player.afterFrame(); }, seconds);
  // The hook refers to the local driver, while the harness lives on in the caller's session. It
  // has to be cleared before this function returns, or the next frame would call into a destroyed
  // object.
  game.harness().setExtraInput(nullptr);
  EXPECT_TRUE(done) << "the runs did not finish in time";
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Event names in file order. The flush comes first so that events just recorded are in the file
// when it is read; without a file the list is empty.
std::vector<std::string> eventNames() {
  std::vector<std::string> names;
  sdk::analytics::flush();
  if (!std::filesystem::exists(sdk::analytics::eventsFile())) return names;
  for (auto& e : sdk::analytics::readEvents(sdk::analytics::eventsFile())) names.push_back(e.name);
  return names;
}

// Each session has its own block, so one is gone before the next begins: gm() and save() go
// through static instances, which two living sessions would share. The last session can know of
// level 1 only from the data folder.
TEST(Game, AWonRunAtLevelZeroRaisesTheSavedLevelAndARestartReadsItBack) {
  std::filesystem::path data;
  {
    GameSession game;
    data = game.harness().dataDir() / "kept";
    std::filesystem::create_directories(data);
  }
  {
    GameSession game(data);
    // The first value is the number of runs and the second the accuracy: 1.0 gives a won run, 0.0
    // a lost one. The last two are the saved level and the forced mode; left empty, the run uses
    // the save and the modes of its level.
    auto runs = autoplay(game, {1, 1.0, 7, std::nullopt, std::nullopt});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["levelBefore"], 0);
    EXPECT_TRUE(runs[0]["won"].get<bool>());
    EXPECT_EQ(runs[0]["levelAfter"], 1);
    EXPECT_EQ(runs[0]["right"], 5);
    for (auto& m : runs[0]["modes"]) EXPECT_EQ(m, 0) << "level 0 plays picture differences";
  }
  {
    GameSession restarted(data);
    EXPECT_EQ(restarted.save().level, 1);
  }
  std::filesystem::remove_all(data);
}

// A won level 0 run has five right answers, so the count of pictures still to solve has to reach 0
// with the fifth and not stop at 1.
TEST(Game, TheRunsResultsShowNoPictureLeftToSolveAfterTheLastRightAnswer) {
  GameSession game;
  auto runs = autoplay(game, {1, 1.0, 7, std::nullopt, std::nullopt});
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0]["won"].get<bool>());
  ASSERT_TRUE(game.gm().gameoverPanel->activeSelf());
  EXPECT_EQ(game.gm().winCountText->text(), "0") << "the clock card beside the results";
}

TEST(Game, ALostRunKeepsTheLevel) {
  GameSession game;
  auto runs = autoplay(game, {1, 0.0, 3, std::nullopt, std::nullopt});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0]["won"].get<bool>());
  EXPECT_EQ(runs[0]["levelAfter"], runs[0]["levelBefore"]);
  EXPECT_EQ(game.save().level, 0);
}

TEST(Game, AReplayBehindItsAdvertStartsWithTheFullRunClockWhenTheAdvertCloses) {
  std::filesystem::path data;
  {
    // This session only lends its path. The folder and its ads.json are made once it is gone and
    // before the next session starts, so the advert settings are in place from that session's
    // first frame.
    GameSession scratch;
    data = scratch.harness().dataDir() / "kept";
  }
  std::filesystem::create_directories(data);
  std::ofstream(data / "ads.json") << R"({"fillRate": 1, "loadDelaySeconds": 0.5})";
  {
    GameSession game(data);
    // Accuracy 0.0 loses the run, which leads to the results and their replay button.
    auto runs = autoplay(game, {1, 0.0, 5, std::nullopt, std::nullopt});
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(game.press("Click_Replay"));
    engine::GameObject* advert = game.harness().find("[AdOverlay]");
    ASSERT_NE(advert, nullptr) << "the replay's rewarded advert shows";
    EXPECT_TRUE(game.harness().engine().applicationPaused());

    // 30 * 60 is 1800 frames, 30 seconds at 60 frames a second. If the count-down ran on behind
    // the advert, the picture would long be open by then.
    game.harness().step(30 * 60);  // the player watches the advert for 30 s
    EXPECT_FALSE(game.gm().isstart) << "nothing of the run goes on behind the advert";
    EXPECT_TRUE(game.gm().djsPanel->activeSelf()) << "the count-down has not moved on";

    game.tapObject(advert->transform().find("Close")->gameObject());
    EXPECT_FALSE(game.harness().engine().applicationPaused());
    ASSERT_TRUE(game.runUntil([&] { return game.gm().isstart; }, 10));
    // The tolerance of 0.05 seconds is three frames at 60 a second: the clock may already have
    // ticked in the frame where isstart is first seen.
    EXPECT_NEAR(Timer::instance->biger_Time, game.gm().bigerTime, 0.05)
        << "the run begins with its whole clock";
  }
  std::filesystem::remove_all(data);
}

TEST(Game, TheCategoryOfARunsLastPictureGoesWithTheRunAndMoreGamesShowsItsOwn) {
  GameSession game;
  // The last value forces mode 1, the odd one out, on each picture, so the run ends on a picture
  // that names a category.
  auto runs = autoplay(game, {1, 1.0, 3, std::nullopt, 1});
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(game.press("Click_Return"));
  // The run and the stand-alone game share this one label. It is switched on and off, not rebuilt,
  // so the same pointer serves for the checks after each press.
  engine::GameObject* label = Game_ZBT::instance->jsText.get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->activeSelf()) << "the banner left with the run's screen";

  ASSERT_TRUE(game.press("Click_Xyx"));
  ASSERT_TRUE(game.press("Click_Start")) << "the stand-alone odd one out";
  EXPECT_TRUE(label->activeSelf()) << "it names its category too";
  ASSERT_TRUE(game.press("Click_Back"));
  EXPECT_FALSE(label->activeSelf());
}

TEST(Game, AWrongTapShowsItsTenSecondsAtTheClockForAMoment) {
  GameSession game;
  // forcedMode is static and would outlive the session. It is set before the run starts, because
  // the first picture's mode is chosen on the way to isstart, and reset once that picture is open.
  GameManager::forcedMode = 1;
  ASSERT_TRUE(game.press("Click_Sy"));
  ASSERT_TRUE(game.press("Click_Start"));
  ASSERT_TRUE(game.runUntil([&] { return game.gm().isstart; }, 10));
  GameManager::forcedMode.reset();
  engine::GameObject* penalty = game.gm().penaltyMark.get();
  ASSERT_NE(penalty, nullptr);
  EXPECT_FALSE(penalty->activeInHierarchy());
  auto wrong = game.tagged("Wrong");
  ASSERT_FALSE(wrong.empty());
  game.tapObject(*wrong.front());
  EXPECT_TRUE(penalty->activeInHierarchy()) << "the penalty shows as it happens";
  // The text starts with the real minus sign, U+2212, not a hyphen. The escape takes exactly four
  // hex digits, so the "10" after it is plain text. rfind with position 0 can match only at the
  // start, which makes this a prefix test.
  EXPECT_EQ(penalty->getComponent<engine::Text>()->text().rfind("\u221210", 0), 0u);
  game.harness().stepSeconds(1.1);
  EXPECT_FALSE(penalty->activeInHierarchy());
}

TEST(Game, TheTimedRunPanelAndTheResultsNameTheLevelAsThePlayerCountsIt) {
  GameSession game;
  ASSERT_TRUE(game.press("Click_Sy"));
  EXPECT_EQ(game.gm().runLevelText->text(), "1") << "saved level 0 is the first level";
  ASSERT_TRUE(game.press("Click_Back"));
  auto runs = autoplay(game, {1, 1.0, 2, std::nullopt, std::nullopt});
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0]["won"].get<bool>());
  // Saved levels count from 0 and shown levels from 1. The win raises the save from 0 to 1, which
  // the run panel below shows as "2", while the results keep to the level that was played, "1".
  EXPECT_EQ(game.gm().resultLevelText->text(), "1") << "the level just played";
  EXPECT_TRUE(game.gm().resultLevelText->gameObject().activeInHierarchy());
  ASSERT_TRUE(game.press("Click_Return"));
  ASSERT_TRUE(game.press("Click_Sy"));
  EXPECT_EQ(game.gm().runLevelText->text(), "2");
}

// Opens single pictures from the level list. GoogleTest builds a new fixture for each test, so
// each one starts with its own session and fresh counts.
class SinglePicture : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this method, not
  // the test that called it.
  void open(int level) {
    ASSERT_TRUE(game.press("Click_CT"));
    ASSERT_TRUE(game.press("Click_LoadLevel", level)) << "level " << level << " has a button";
    // The level shows once its bundle is open, a frame or two after the tap.
    ASSERT_TRUE(game.runUntil([&] { return game.gm().isstart; }, 0.5));
    // Two more frames give a tap that is read late the chance to show up in clickCount.
    game.harness().step(2);
    EXPECT_EQ(game.gm().clickCount, 0) << "the tap on the level button is not an answer";
  }
  // A pictured object that is no difference: a tap at its middle answers wrong (the middle of
  // the landscape may lie under a difference).
  engine::GameObject& wrongObject() {
    for (engine::GameObject* wrong : game.tagged("Wrong")) {
      if (wrong->name() != "Background") return *wrong;
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // background is handed back as a stand-by.
    ADD_FAILURE() << "the picture shows no object but its differences";
    return *game.tagged("Wrong").front();
  }
  GameSession game;
};

TEST_F(SinglePicture, AQuickTapOnTheLevelNumberIsNoAnswerOnThePictureItOpens) {
  ASSERT_TRUE(game.press("Click_CT"));
  engine::Button* level = game.button("Click_LoadLevel", 1);
  ASSERT_NE(level, nullptr);
  auto at = app::screenPointOf(level->gameObject());
  ASSERT_TRUE(at);
  // Pressed and released between two frames: the button opens the picture in the same frame
  // that reads the tap.
  game.harness().pointerDown(*at);
  game.harness().pointerUp(*at);
  // The picture opens a frame or two after the tap, so three frames cover the opening and a tap
  // that would wrongly carry over to it.
  game.harness().step(3);
  ASSERT_TRUE(game.gm().isstart) << "the picture is open";
  EXPECT_EQ(game.gm().clickCount, 0);
  EXPECT_EQ(game.gm().wrongcount, 0);
}

TEST_F(SinglePicture, TheTenthDifferenceEndsIt) {
  open(1);
  auto rights = game.tagged("Right");
  ASSERT_GE(rights.size(), 20u) << "ten differences, each in both pictures";
  for (int found = 0; found < 10; ++found) {
    // The list is taken again in each round because found halves lose their place in it: 20
    // entries become 18 after the first tap, then 16. The local name hides the fixture's open
    // method inside the loop.
    auto open = game.tagged("Right");
    ASSERT_FALSE(open.empty());
    game.tapObject(*open.front());
    // A difference counts once: its half in the other picture is found with it.
    EXPECT_EQ(game.tagged("Right").size(), open.size() - 2);
  }
  EXPECT_EQ(game.gm().rightcount, 10);
  // The results panel does not come with the last answer itself; it has to be up within 1.1
  // seconds.
  game.harness().stepSeconds(1.1);
  EXPECT_TRUE(game.gm().gameoverPanel->activeSelf());
}

TEST_F(SinglePicture, TheThirdWrongTapEndsIt) {
  open(2);
  for (int i = 0; i < 3; ++i) game.tapObject(wrongObject());
  EXPECT_EQ(game.gm().wrongcount, 3);
  game.harness().stepSeconds(1.1);
  EXPECT_TRUE(game.gm().gameoverPanel->activeSelf());
}

TEST_F(SinglePicture, ItsHeaderCountsTheDifferencesFoundAndTheWrongTapsLeft) {
  open(2);
  GameManager& gm = game.gm();
  ASSERT_TRUE(gm.ctFoundText && gm.ctFoundText->gameObject().activeInHierarchy());
  auto found = [&] { return gm.ctFoundText->text(); };
  // A heart counts as left while its alpha is exactly 1. Lost hearts stay in ctHearts with another
  // alpha, so the size of the list says nothing about the taps left.
  auto heartsLeft = [&] {
    return std::count_if(gm.ctHearts.begin(), gm.ctHearts.end(),
                         [](const auto& heart) { return heart->color.a == 1; });
  };
  EXPECT_EQ(found(), "0/10");
  EXPECT_EQ(heartsLeft(), 3);
  game.tapObject(*game.tagged("Right").front());
  EXPECT_EQ(found(), "1/10");
  // Three wrong taps bring the hearts from 3 to 0 and must leave the count of found differences at
  // 1.
  for (int left : {2, 1, 0}) {
    game.tapObject(wrongObject());
    EXPECT_EQ(heartsLeft(), left);
  }
  EXPECT_EQ(found(), "1/10");
  game.harness().stepSeconds(1.1);
  // The header is read right after the return to the list, before another level opens, so the
  // reset has to be done by then.
  ASSERT_TRUE(game.press("Click_Return"));
  EXPECT_EQ(found(), "0/10") << "the next level starts afresh";
  EXPECT_EQ(heartsLeft(), 3);
}

TEST(Game, ATapOnALockedLevelShakesItAndOpensNothing) {
  GameSession game;
  ASSERT_TRUE(game.press("Click_SelectLevel"));
  // With saved level 0, index 4 is locked and index 0 is open.
  engine::GameObject& locked = *game.gm().canPlay[4];
  auto* shake = locked.getComponent<LockedLevel>();
  ASSERT_NE(shake, nullptr);
  EXPECT_FALSE(game.gm().canPlay[0]->getComponent<LockedLevel>()->enabled())
      << "an open level only opens";
  // A copy, not a reference: the object moves during the shake and is compared with this place
  // afterwards.
  const engine::Vec3 rest = locked.transform().localPosition();
  game.tapObject(locked);
  ASSERT_TRUE(shake->shaking());
  game.harness().step(4);
  EXPECT_NE(locked.transform().localPosition().x, rest.x) << "it moves sideways";
  EXPECT_EQ(locked.transform().localPosition().y, rest.y);
  EXPECT_TRUE(game.gm().selectLevel->activeSelf());
  EXPECT_FALSE(game.gm().djsPanel->activeSelf()) << "no run starts";
  // The flag is static, but the session's constructor clears it, so it could be true here only
  // through this tap.
  EXPECT_FALSE(ButtonControl::isclickLevel);
  game.harness().stepSeconds(LockedLevel::kShakeSeconds + 0.1);
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(locked.transform().localPosition(), rest) << "and comes back to its place";

  // Once open, the same button opens its level and shakes no more.
  ASSERT_TRUE(game.press("Click_Back"));
  // The level is changed while the list is closed; opening the list again is what refreshes the
  // locks. Saved level 4 opens index 4, since only indexes above the saved level are locked.
  game.save().level = 4;
  ASSERT_TRUE(game.press("Click_SelectLevel"));
  EXPECT_FALSE(shake->enabled());
  ASSERT_TRUE(game.press("Click_Level", 4));
  EXPECT_TRUE(ButtonControl::isclickLevel);
}

TEST(Game, MoreGamesOffersTheOddOneOutsStartEachTimeItOpens) {
  GameSession game;
  ASSERT_TRUE(game.press("Click_Xyx"));
  ASSERT_TRUE(game.press("Click_Start"));
  // button() returns enabled buttons only, so nullptr here means that the start cannot be pressed,
  // not that it was destroyed.
  EXPECT_EQ(game.button("Click_Start"), nullptr) << "the start leaves with the cloud";
  ASSERT_TRUE(game.press("Click_Back"));
  ASSERT_TRUE(game.press("Click_Xyx"));
  EXPECT_NE(game.button("Click_Start"), nullptr) << "and comes back with it";
  EXPECT_TRUE(game.gm().startPanel->activeSelf());
}

TEST(Game, TheLevelListLocksLevelsAboveTheSavedOne) {
  GameSession game;
  game.save().level = 3;
  ASSERT_TRUE(game.press("Click_SelectLevel"));
  EXPECT_TRUE(game.gm().selectLevel->activeSelf());
  for (int level = 1; level < static_cast<int>(game.gm().canPlay.size()); ++level) {
    auto& b = *game.gm().canPlay[level];
    // The first child of a level button is its lock, active while the level is closed. With saved
    // level 3, levels 1 to 3 hide it and 4 upwards show it.
    bool locked = b.transform().child(0)->gameObject().activeSelf();
    EXPECT_EQ(locked, level > 3) << level;
  }
  EXPECT_EQ(game.button("Click_Level", 5), nullptr) << "a locked level cannot be pressed";
  ASSERT_TRUE(game.press("Click_Level", 2));
  EXPECT_TRUE(ButtonControl::isclickLevel);
  EXPECT_EQ(ButtonControl::nowlevel, 2);
}

TEST(Game, TheThirdNextLevelPressShowsAnInterstitial) {
  GameSession game;
  // The driver presses next level between runs, so three runs make two presses. The limit is
  // doubled to 1200 seconds for the longer play.
  auto runs = autoplay(game, {3, 0.0, 11, std::nullopt, std::nullopt}, 1200);
  ASSERT_EQ(runs.size(), 3u);
  // Next level was pressed twice so far; the third press comes with the fourth run.
  EXPECT_EQ(game.gm().guanggao, 2);
  ASSERT_TRUE(game.press("ClickNextLevel"));
  auto names = eventNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "s_user_trigger_insert"), names.end());
  // The counter goes 0, 1, 2 and returns to 0 with the press that shows the advert, so the next
  // one is again three presses away.
  EXPECT_EQ(game.gm().guanggao, 0);
}

class EveryMode : public ::testing::TestWithParam<int> {};

TEST_P(EveryMode, IsDispatchedBuiltAndSolvedByARightAnswer) {
  GameSession game;
  GameManager::forcedMode = GetParam();
  ASSERT_TRUE(game.press("Click_Sy"));
  ASSERT_TRUE(game.press("Click_Start"));
  ASSERT_TRUE(game.runUntil([&] { return game.gm().isstart; }, 10)) << "the first picture opens";
  EXPECT_EQ(GameManager::currentModeIndex(), GetParam());
  // Both counts are taken once the picture is open, so the checks below measure this one answer
  // only.
  int solvedBefore = game.gm().pic_index;
  int rightBefore = game.gm().rightcount;
  // Mode 3 has no single answer to tap. Its picture is solved when both pairs are found, so four
  // taps still add just one to rightcount.
  if (GetParam() == 3) {
    // The cards, pair by pair, as a player who remembers every picture.
    std::map<std::string, std::vector<engine::GameObject*>> pairs;
    for (RotateCard* card : game.harness().scene().findComponents<RotateCard>()) {
      pairs[card->GetCardImageName()].push_back(&card->gameObject());
    }
    ASSERT_EQ(pairs.size(), 2u);
    for (auto& [picture, cards] : pairs) {
      ASSERT_EQ(cards.size(), 2u) << picture;
      game.tapObject(*cards[0]);
      game.tapObject(*cards[1]);
      // The pause lets a matched pair settle before the first card of the next pair is tapped.
      game.harness().stepSeconds(1);
    }
  } else {
    // Mode 5 covers part of the upper picture: the answer is tapped where a tap reaches it.
    auto right = game.tagged("Right");
    // Keeps the answers whose own collider is the first thing hit by a ray through their middle.
    // An answer without a screen point is dropped before the ray is built, and hit is read only
    // when the raycast reported one.
    std::erase_if(right, [](engine::GameObject* answer) {
      auto point = app::screenPointOf(*answer);
      engine::physics::RaycastHit hit;
      return !point ||
             !engine::physics::raycast(engine::Camera::main()->screenPointToRay(*point), hit) ||
             &hit.collider->gameObject() != answer;
    });
    ASSERT_FALSE(right.empty()) << "the board of mode " << GetParam() << " has its answer";
    game.tapObject(*right.front());
  }
  GameManager::forcedMode.reset();
  EXPECT_EQ(game.gm().rightcount, rightBefore + 1) << "mode " << GetParam();
  EXPECT_EQ(game.gm().pic_index, solvedBefore + 1);
  EXPECT_EQ(game.gm().wrongcount, 0);
  // The run moves on to the next picture.
  EXPECT_TRUE(game.runUntil([&] { return game.gm().isstart; }, 5)) << "mode " << GetParam();
}

// The end of Range is exclusive, so this covers modes 0 to 6.
INSTANTIATE_TEST_SUITE_P(Modes, EveryMode, ::testing::Range(0, 7));

// The level a timed run shows next is read and copied in the frames before its picture opens,
// so the frame that opens it only places it; how fast that goes changes nothing of the play.
TEST(Game, PicturesAreReadyBeforeTheyOpenAndRunsPlayTheSameHoweverFastThatGoes) {
  struct Played {
    std::vector<nlohmann::json> runs;
    int opened = 0, readyBefore = 0;
  };
  // Plays the same two runs in a session of its own, with the engine's normal preparation or with
  // almost none, and counts how many pictures opened and how many of them were built a frame
  // earlier.
  auto play = [](bool ahead) {
    GameSession game;
    engine::Engine& engine = game.harness().engine();
    if (!ahead) {
      // Nothing is copied before it is placed, and templates are read one object a frame.
      engine.scene().preparationBudget = 0;
      engine.resources().templateObjectsPerFrame = 1;
    }
    std::ostringstream out;
    // Saved level 3 draws among every level of the folder; mode 0 makes every picture one.
    app::Autoplay player(engine, {2, 1.0, 5, 3, 0}, out);
    game.harness().setExtraInput([&](engine::Input& in) { player.feed(in); });
    Played played;
    // The level seen in the last frame. It is only compared and never dereferenced, since that
    // level may be destroyed by the next frame.
    const engine::GameObject* shown = nullptr;
    bool ready = false;
    const bool done = game.runUntil(
        [&] {
          // There may be no holder or no child yet, and a first child named "Panel" is not a
          // level. In these cases level is null, so the next picture counts as a new one.
          const engine::Transform* picPos = game.gm().picPos.get();
          const engine::Transform* first = picPos ? picPos->child(0) : nullptr;
          const engine::GameObject* level =
              first && first->gameObject().name() != "Panel" ? &first->gameObject() : nullptr;
          if (level && level != shown) {
            ++played.opened;
            if (ready) ++played.readyBefore;
          }
          shown = level;
          // Set after the check above, so that check sees the state of the previous frame. Once a
          // picture has opened, the upcoming one is already another, and asking then would give
          // the answer for the wrong picture.
          ready = Game_CT::instance && Game_CT::instance->upcomingBuilt();
          return player.afterFrame();
        },
        600);
    game.harness().setExtraInput(nullptr);
    EXPECT_TRUE(done) << "the runs did not finish in time";
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      played.runs.push_back(nlohmann::json::parse(line));
    }
    return played;
  };
  // The two plays run one after the other, and the first session is destroyed before the second
  // begins.
  const Played ahead = play(true), atOnce = play(false);
  ASSERT_EQ(ahead.runs.size(), 2u);
  // Compares whole JSON documents, so a difference in any reported field fails the test, not just
  // in the result.
  EXPECT_EQ(ahead.runs, atOnce.runs);
  EXPECT_GE(ahead.opened, 10) << "two runs of at least five pictures";
  EXPECT_EQ(ahead.opened, atOnce.opened);
  EXPECT_EQ(ahead.readyBefore, ahead.opened) << "every picture was copied before it opened";
  EXPECT_EQ(atOnce.readyBefore, 0);
}

}  // namespace
