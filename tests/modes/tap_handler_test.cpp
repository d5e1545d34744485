/*
 * Plays the picture game with simulated finger taps and checks what each tap changes: the answer
 * counts, the in-play flag, the marks under the canvas, the count-down mark and the events sent. A
 * fixture builds a small scene with a Select component, and tests place tagged 100 x 100 objects
 * at screen points and tap on or beside them. Each tap is followed by one frame, so checks made
 * after it see the handler's results. A derived fixture loads a generated level in single-picture
 * play and runs the same test on a flat and a nested object layout.
 */
#include "engine/physics/box_collider.h"
#include "game/flow/button_control.h"
#include "game/modes/game_ct.h"
#include "game/modes/select.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;

// The constructor steps one frame after building the scene, so tests start with components that
// have already run once. Father starts at (540, 300), away from the points the tests tap, which
// lets a test tell that a tap moved it.
class TapHandler : public ::testing::Test, public ModesFixture {
 protected:
  TapHandler() {
    mainCamera();
    canvas();
    object("Father").transform().setPosition({540, 300, 0});
    writeMarkTemplates();
    object("EventSystem").addComponent<Select>();
    h.step();
  }

  // A 100 x 100 tappable object centred on the screen point.
  GameObject& tappable(const std::string& name, const std::string& tag, Vec2 at) {
    auto& go = object(name);
    go.setTag(tag);
    go.transform().setPosition({at.x, at.y, 0});
    // The box reaches 50 units to each side of its centre. For an object at (300, 1400) it spans x
    // 250 to 350 and y 1350 to 1450, so a tap at (310, 1390) hits and one at (900, 1800) misses.
    go.addComponent<engine::BoxCollider>().size = {100, 100, 1};
    // Both children start hidden because a right answer is expected to switch them on. Without
    // them the loop over the children of a found object would check nothing.
    object("ring", &go).setActive(false);
    object("tick", &go).setActive(false);
    return go;
  }

  void tapAt(Vec2 at) {
    h.tap(at);
    h.step();
  }

  // Reads the mark's own active flag, so a hidden parent object would not turn this false.
  bool markShown() { return timer->small_Djs->gameObject().activeSelf(); }

  // A timed-run picture in play in its last three seconds: the clock shows its count-down
  // mark every frame, before the tap handler runs.
  void pictureInItsLastSeconds() {
    startTimedRun(5);
    // Set after startTimedRun so that the run's own setup cannot overwrite it.
    timer->small_Time = 2.5f;
  }

  std::vector<std::string> marksOnCanvas() {
    std::vector<std::string> names;
    for (GameObject* c : children(*h.find("Canvas"))) names.push_back(c->name());
    return names;
  }

  // The count each tap-count event reported, in order.
  std::vector<std::int64_t> reportedTapCounts() {
    std::vector<std::int64_t> counts;
    for (const auto& e : events()) {
      if (e.name == "s_clickCount") {
        // Both accesses throw when the event has no parameter or holds another type, so a
        // malformed event fails the test instead of being skipped.
        counts.push_back(std::get<std::int64_t>(e.parameters.at(0).value()));
      }
    }
    return counts;
  }
};

TEST_F(TapHandler, TapsWhileNoPictureIsInPlayAreIgnoredEntirely) {
  auto& right = tappable("difference", "Right", {300, 1400});
  pictureInItsLastSeconds();
  // This frame lets the clock show the mark while the picture is still in play. Only then is play
  // closed, so a mark that is still visible after the tap proves that the handler left it alone.
  h.step();
  gm->isstart = false;
  tapAt({300, 1400});
  EXPECT_TRUE(events().empty()) << "no tap count, no answer event";
  EXPECT_EQ(gm->rightcount, 0);
  EXPECT_EQ(right.tag(), "Right");
  EXPECT_TRUE(markShown());
  EXPECT_TRUE(marksOnCanvas().empty());
}

TEST_F(TapHandler, ATapOnEmptySpaceCountsTheTapAndNothingElse) {
  tappable("difference", "Right", {300, 1400});
  pictureInItsLastSeconds();
  tapAt({900, 1800});
  tapAt({900, 100});
  auto counts = reportedTapCounts();
  ASSERT_EQ(counts.size(), 2u);
  // Compares the two counts with each other and not with 1, so the test does not depend on where
  // counting starts.
  EXPECT_EQ(counts[1], counts[0] + 1) << "the count goes on across taps";
  EXPECT_EQ(events().size(), 2u) << "only the tap counts are sent";
  EXPECT_TRUE(gm->isstart);
  EXPECT_TRUE(markShown()) << "the count-down mark stays";
  EXPECT_EQ(gm->rightcount + gm->wrongcount, 0);
  EXPECT_TRUE(marksOnCanvas().empty());
}

TEST_F(TapHandler, EachTagGivesItsAnswerAndMark) {
  struct Case {
    const char* tag;
    int right, wrong;
    std::vector<std::string> marks;
    bool pictureStaysInPlay;
  };
  const Case cases[] = {
      {"Right", 1, 0, {"圈(Clone)"}, false},
      {"Wrong", 0, 1, {"叉(Clone)"}, false},
      {"Untagged", 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto& target = tappable(std::string("target-") + c.tag, c.tag, {540, 1000});
    // Counts and play state start afresh for each tag, because all three cases share one fixture.
    // The log is cleared last, so the target's name can only come from the tap and not from the
    // setup.
    gm->ResetGame();
    pictureInItsLastSeconds();
    h.log().clear();
    tapAt({540, 1000});
    EXPECT_EQ(gm->rightcount, c.right);
    EXPECT_EQ(gm->wrongcount, c.wrong);
    EXPECT_EQ(gm->isstart, c.pictureStaysInPlay);
    EXPECT_FALSE(markShown()) << "any hit hides the count-down mark";
    EXPECT_TRUE(h.log().contains(target.name())) << "the hit object is logged";
    EXPECT_EQ(marksOnCanvas(), c.marks);
    h.stepSeconds(1.1);
    EXPECT_TRUE(marksOnCanvas().empty()) << "a mark lasts one second";
    // The next target is placed at the same point, so this one has to go at once or the next tap
    // could hit it instead.
    h.scene().destroyNow(target);
  }
}

TEST_F(TapHandler, ARightAnswerMarksTheFindAndShowsTheCircleWhereTheFingerTapped) {
  auto& right = tappable("difference", "Right", {300, 1400});
  startTimedRun(5);
  // Ten units off the object's centre on both axes. A mark placed at the centre (300, 1400) would
  // miss the 0.5 tolerance below.
  tapAt({310, 1390});
  EXPECT_EQ(right.tag(), "Untagged") << "a find counts once";
  for (GameObject* found : children(right)) EXPECT_TRUE(found->activeSelf()) << found->name();
  auto marks = children(*h.find("Canvas"));
  ASSERT_EQ(marks.size(), 1u);
  const auto at = marks[0]->transform().position();
  EXPECT_NEAR(at.x, 310, 0.5);
  EXPECT_NEAR(at.y, 1390, 0.5) << "the mark shows where the finger tapped";
  EXPECT_EQ(h.find("Father")->transform().position(), at) << "Father went there first";

  // A right answer in a timed run takes the picture out of play. It is reopened by hand here,
  // since otherwise the second tap would be ignored and prove nothing about the found object.
  gm->isstart = true;
  tapAt({300, 1400});
  EXPECT_EQ(gm->rightcount, 1) << "the found object no longer answers";
  std::vector<std::string> answers;
  for (const auto& e : events()) answers.push_back(e.name);
  // Order matters: the tap count goes out before the answer event, and the second tap adds a count
  // but no answer.
  EXPECT_EQ(answers, (std::vector<std::string>{"s_clickCount", "s_small_level", "s_clickCount"}));
}

class SinglePicturePlay : public TapHandler, public ::testing::WithParamInterface<bool> {
 protected:
  SinglePicturePlay() {
    gm->picPos = &object("PicPos").transform();
    object("Panel", h.find("PicPos"));
    gmObject->addComponent<ButtonControl>();
    addMode<Game_CT>();
    writeLevel("GameObject/Level/7", 2, GetParam());
    gm->isct = true;
    timer->biger_Time = 1000;
    // The mode flag and a large time budget are set before the level loads, and the step after it
    // lets the level settle before the first tap.
    gmObject->getComponent<ButtonControl>()->Click_LoadLevel(7);
    h.step();
  }
  // Returns the object that carries the tag: the entry itself in a flat level, its first child in
  // a nested one. The entry must exist, as the result of find is dereferenced unchecked.
  GameObject& spot(const char* half) {
    GameObject* entry = h.find(half);
    return GetParam() ? entry->transform().child(0)->gameObject() : *entry;
  }
};

TEST_P(SinglePicturePlay, ADifferenceCountsOnceWhicheverHalfIsTapped) {
  ASSERT_TRUE(gm->isstart);
  tapAt({200, 1400});  // the upper half of difference 0
  EXPECT_EQ(gm->rightcount, 1);
  GameObject& partner = spot("down0");
  EXPECT_EQ(partner.tag(), "Untagged") << "the lower half is found with it";
  EXPECT_TRUE(partner.transform().child(0)->gameObject().activeSelf());
  EXPECT_TRUE(partner.transform().child(1)->gameObject().activeSelf());
  EXPECT_EQ(spot("up1").tag(), "Right") << "other differences stay to be found";

  EXPECT_TRUE(gm->isstart) << "single-picture play goes on after an answer";
  tapAt({200, 500});
  EXPECT_EQ(gm->rightcount, 1) << "the lower half does not count again";
  // The lower half of difference 1. Tapping it first shows that either half can make the find,
  // where difference 0 was found through its upper half.
  tapAt({500, 500});
  EXPECT_EQ(gm->rightcount, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, SinglePicturePlay, ::testing::Values(false, true),
                         [](const auto& level) { return level.param ? "Nested" : "Flat"; });

TEST_F(TapHandler, SinglePicturePlayClosesTapsOnlyWithTheThirdWrongAnswer) {
  gm->isct = true;
  gm->isstart = true;
  timer->biger_Time = 1000;
  tappable("picture", "Wrong", {540, 1000});
  // The object keeps its Wrong tag, so the same one answers three times. The flag is expected true
  // after answers 1 and 2 and false after 3, with no reopening in between.
  for (int wrong = 1; wrong <= 3; ++wrong) {
    tapAt({540, 1000});
    EXPECT_EQ(gm->wrongcount, wrong);
    EXPECT_EQ(gm->isstart, wrong < 3) << wrong;
  }
}

}  // namespace
