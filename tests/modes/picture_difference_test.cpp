/*
 * Checks how Game_CT chooses, prepares and places picture-difference levels under "PicPos". Tests
 * write small levels into the resource folder, let the mode load them and compare the names of the
 * children that result. Choices come from the engine's random source, so several tests copy that
 * source and draw from the copy to learn what the mode will pick. The later tests cover levels
 * prepared or guessed ahead of time, and folders or levels that cannot be used.
 */
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/modes/game_ct.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class PictureDifference : public ::testing::Test, public ModesFixture {
 protected:
  // "PicPos" gets its "Panel" child and is handed to the game manager before the mode is added,
  // since addMode already runs the mode's first frame.
  PictureDifference() {
    picPos = &object("PicPos");
    object("Panel", picPos);
    gm->picPos = &picPos->transform();
    ct = &addMode<Game_CT>();
  }

  // Names come in sibling order, so comparisons also check that a level is placed ahead of
  // "Panel".
  std::vector<std::string> placed() {
    std::vector<std::string> names;
    for (GameObject* c : children(*picPos)) names.push_back(c->name());
    return names;
  }

  // The differences of the placed level that show, as "up<i>" / "down<i>".
  std::vector<std::string> shownDifferences() {
    std::vector<std::string> shown;
    // Reads the first child of "PicPos", so a level must be placed and a frame stepped to clear
    // away any earlier one. The background "picture" is skipped because it always shows.
    for (GameObject* c : children(*children(*picPos).front())) {
      if (c->name() != "picture" && c->activeSelf()) shown.push_back(c->name());
    }
    return shown;
  }

  GameObject* picPos = nullptr;
  Game_CT* ct = nullptr;
};

TEST_F(PictureDifference, ATimedRunLevelShowsOnePairOfItsDifferences) {
  writeLevel("GameObject/Level/1", 3);
  std::vector<std::string> pairsSeen;
  for (int picture = 0; picture < 12; ++picture) {
    GameObject* level = ct->LoadLevel();
    ASSERT_NE(level, nullptr);
    h.step();
    EXPECT_EQ(placed(), (std::vector<std::string>{"1(Clone)", "Panel"}));
    auto shown = shownDifferences();
    ASSERT_EQ(shown.size(), 2u);
    // Cuts off "up" and "down" to compare the numbers: "up2" and "down2" both leave "2". The upper
    // half comes first because writeLevel adds it first.
    EXPECT_EQ(shown[0].substr(2), shown[1].substr(4)) << "the same pair in both pictures";
    pairsSeen.push_back(shown[0]);
  }
  std::sort(pairsSeen.begin(), pairsSeen.end());
  // unique drops only neighbouring duplicates, hence the sort before it.
  pairsSeen.erase(std::unique(pairsSeen.begin(), pairsSeen.end()), pairsSeen.end());
  EXPECT_GT(pairsSeen.size(), 1u) << "the pair is drawn at random";
}

TEST_F(PictureDifference, ANewLevelInTheSameFrameReplacesTheFirstAndThePanelStays) {
  writeLevel("GameObject/Level/1", 1);
  writeLevel("GameObject/Level/2", 1);
  // Clearing with no level placed must be harmless and must spare "Panel".
  ct->ClearLoadLevel();
  h.step();
  EXPECT_EQ(placed(), (std::vector<std::string>{"Panel"}));

  GameObject* first = ct->LoadLevel();
  GameObject* second = ct->LoadLevel();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // No frame has passed since the second load, so the first level has to be dead at once; its
  // place among the children is checked only after the step.
  EXPECT_FALSE(first->alive());
  h.step();
  EXPECT_EQ(children(*picPos), (std::vector<GameObject*>{second, h.find("Panel")}));
  ct->ClearLoadLevel();
  h.step();
  EXPECT_EQ(placed(), (std::vector<std::string>{"Panel"}));
}

// Each run plays the easy levels in an order of its own, drawn from the seeded source: every
// one once, then that order again.
TEST_F(PictureDifference, EasyLevelsComeInAnOrderEachRunDrawsAndWrapAroundAtTheFolderEnd) {
  for (const char* name : {"b", "a", "c"}) writeLevel(std::string("GameObject/level1/") + name, 1);
  std::set<std::vector<std::string>> orders;
  for (int run = 0; run < 12; ++run) {
    // ResetGame begins a new run, and with it a newly drawn order.
    gm->ResetGame();
    std::vector<std::string> shown;
    // Four pictures from three levels: the first three must be all different, and the fourth must
    // repeat the first.
    for (int picture = 0; picture < 4; ++picture) {
      shown.push_back(ct->LoadEasyLevel("level1")->name());
      h.step();
    }
    EXPECT_EQ(shown[3], shown[0]) << "past the end the order starts again";
    shown.pop_back();
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a(Clone)", "b(Clone)", "c(Clone)"}));
    orders.insert(shown);
  }
  EXPECT_GT(orders.size(), 1u) << "the order is shuffled run by run";
}

TEST_F(PictureDifference, ARunShowsNoLevelTwiceUntilItHasShownEveryOne) {
  for (int i = 1; i <= 6; ++i) writeLevel("GameObject/Level/" + std::to_string(i), 1);
  for (int run = 0; run < 3; ++run) {
    gm->ResetGame();
    std::set<std::string> shown;
    for (int picture = 0; picture < 6; ++picture) {
      GameObject* level = ct->LoadLevel();
      ASSERT_NE(level, nullptr);
      // insert reports false in second when the name is already in the set, which is how a repeat
      // within the run is caught.
      EXPECT_TRUE(shown.insert(level->name()).second) << level->name() << " shown twice";
      h.step();
    }
    // All six levels are used up here, so a seventh request must start over and not return null.
    ASSERT_NE(ct->LoadLevel(), nullptr) << "then they come again";
    h.step();
  }
}

TEST_F(PictureDifference, ALevelChosenAheadIsTheOneThePlacingWouldChooseAndItIsCopiedBefore) {
  for (int i = 0; i < 6; ++i) writeLevel("GameObject/Level/" + std::to_string(i), 2);
  const auto levels = h.engine().resources().paths<engine::Template>("GameObject/Level");
  // What a placing without preparation draws from the random source as it stands now.
  engine::Random plain = h.engine().random();
  // plain is a copy, so this draw leaves the engine's own source where it was. The upper bound is
  // exclusive: range(0, 6) gives an index from 0 to 5 into the six paths.
  const std::string expected = levels[static_cast<std::size_t>(plain.range(0, 6))];
  const std::string name = expected.substr(expected.rfind('/') + 1) + "(Clone)";

  ct->PrepareLevel();
  EXPECT_TRUE(ct->upcomingIn("GameObject/Level"));
  EXPECT_FALSE(ct->upcomingBuilt()) << "nothing is read or copied in the choosing frame";
  int frames = 0;
  // Steps until the copy is finished, with 100 frames as the limit, and checks in each frame that
  // the half-built level does not show up under "PicPos".
  for (; frames < 100 && !ct->upcomingBuilt(); ++frames) {
    h.step();
    EXPECT_EQ(placed(), (std::vector<std::string>{"Panel"})) << "nothing shows meanwhile";
  }
  EXPECT_TRUE(ct->upcomingBuilt());
  EXPECT_GT(frames, 1) << "the work is spread over frames";

  GameObject* level = ct->LoadLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), name);
  // Placing used up the prepared level, so none is upcoming any more.
  EXPECT_FALSE(ct->upcomingIn("GameObject/Level"));
  h.step();
  EXPECT_EQ(placed(), (std::vector<std::string>{name, "Panel"}));
  // Each level has two pairs, four spots, of which the placed copy shows one pair.
  EXPECT_EQ(shownDifferences().size(), 2u) << "the placed copy comes alive like any other";
}

TEST_F(PictureDifference, AForeseenLevelDrawsNothingAndAWrongGuessGivesWayToTheRealChoice) {
  for (int i = 0; i < 8; ++i) writeLevel("GameObject/Level/" + std::to_string(i), 1);
  for (const char* name : {"a", "b"}) writeLevel(std::string("GameObject/level1/") + name, 1);
  const auto levels = h.engine().resources().paths<engine::Template>("GameObject/Level");
  auto nameOf = [&](std::size_t i) { return levels[i].substr(levels[i].rfind('/') + 1); };

  struct Case {
    const char* label;
    int drawsBetween;  // draws made by something else after the guess
  };
  for (const Case& c : {Case{"nothing draws in between", 0}, Case{"one draw comes first", 1},
                        Case{"three draws come first", 3}}) {
    SCOPED_TRACE(c.label);
    gm->ResetGame();  // a run of its own: every level may come
    // Two copies of the source, taken before and after the guess, must give the same next number;
    // that proves the guess drew from something else.
    engine::Random before = h.engine().random();
    ct->ForeseeLevel(h.engine().random());
    engine::Random after = h.engine().random();
    EXPECT_EQ(before.range(0, 1 << 30), after.range(0, 1 << 30)) << "the real source is untouched";
    h.step(30);
    // Each draw moves the real source on, so the guess made earlier may name the wrong level. With
    // no draws in between, guess and choice start from the same state.
    for (int i = 0; i < c.drawsBetween; ++i) h.engine().random().range(0, 100);
    engine::Random plain = h.engine().random();
    // The expected level follows from the source as it stands now, after the extra draws, because
    // PrepareLevel must choose again from that state.
    const auto expected = static_cast<std::size_t>(plain.range(0, 8));
    ct->PrepareLevel();
    GameObject* level = ct->LoadLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), nameOf(expected) + "(Clone)");
    h.step();
  }

  // The easy sequence is only looked at: the placing after it moves it on.
  ct->ForeseeEasyLevel("level1");
  ct->ForeseeEasyLevel("level1");
  h.step(30);
  // The folder holds two levels, so the second placing must give the other one.
  const std::string first = ct->LoadEasyLevel("level1")->name();
  EXPECT_NE(ct->LoadEasyLevel("level1")->name(), first);
}

TEST_F(PictureDifference, AFolderWithoutLevelsIsOneErrorAndNothingIsPlaced) {
  EXPECT_EQ(ct->LoadEasyLevel("Level2"), nullptr);
  EXPECT_EQ(ct->LoadLevel(), nullptr);
  h.step();
  // The closing quote is part of the search text: without it, "GameObject/Level" would also match
  // the line about "GameObject/Level2".
  EXPECT_EQ(errorsMentioning("\"GameObject/Level2\""), 1);
  EXPECT_EQ(errorsMentioning("\"GameObject/Level\""), 1);
  EXPECT_EQ(placed(), (std::vector<std::string>{"Panel"}));
}

TEST_F(PictureDifference, ALevelThatCannotBePlayedIsOneErrorNamingItAndNothingIsPlaced) {
  struct Case {
    const char* label;
    std::string level;
  };
  // Each level breaks one condition: the first has no RandomDifferent component, the second lists
  // two upper differences against one lower, and the third has matching lists but no object tagged
  // "Right".
  const Case cases[] = {
      {"no difference pairs", R"({"object": {"name": "x", "children": [
          {"name": "d", "tag": "Right"}]}})"},
      {"unpaired differences", R"({"object": {"id": 1, "name": "x", "components": [
          {"type": "RandomDifferent", "fields": {"updifferentList": [{"ref": 2}, {"ref": 3}],
                                                 "downdifferentList": [{"ref": 2}]}}],
          "children": [{"id": 2, "name": "d", "tag": "Right"}, {"id": 3, "name": "e"}]}})"},
      {"nothing tagged Right", R"({"object": {"id": 1, "name": "x", "components": [
          {"type": "RandomDifferent", "fields": {"updifferentList": [{"ref": 2}],
                                                 "downdifferentList": [{"ref": 2}]}}],
          "children": [{"id": 2, "name": "d"}]}})"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A folder of its own for each case (bad0, bad1, bad2) leaves the broken level as the only one
    // to choose.
    const std::string folder = "bad" + std::to_string(n++);
    write("GameObject/" + folder + "/x.template.json", c.level);
    h.log().clear();
    EXPECT_EQ(ct->LoadEasyLevel(folder), nullptr);
    h.step();
    EXPECT_EQ(errorsMentioning("GameObject/" + folder + "/x"), 1);
    EXPECT_EQ(placed(), (std::vector<std::string>{"Panel"}));
  }
}

}  // namespace
