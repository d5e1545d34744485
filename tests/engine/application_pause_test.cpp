// The application's pause state: what stands still, what goes on, and who hears it.

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

using enginetest::journal;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

class ApplicationPause : public ::testing::Test {
 protected:
  // The journal is shared between tests, so it is emptied before anything is made. The step lets
  // the new components get through their first frame, and the second clear drops those entries,
  // leaving only what a test causes itself. The first recorder is made before the second, which
  // fixes the order in which they are expected to hear things.
  void SetUp() override {
    journal().clear();
    a = &h.scene().createObject("a").addComponent<Recorder>();
    a->label = "a";
    b = &h.scene().createObject("b").addComponent<Recorder>();
    b->label = "b";
    h.step();
    journal().clear();
  }
  // The journal's entries that contain `part`.
  static Strings only(const std::string& part) {
    // Matches anywhere in an entry and keeps the journal's order, so "pause" picks one hook on
    // every object and "a." picks every hook of one object.
    Strings out;
    for (auto& e : journal()) {
      if (e.find(part) != std::string::npos) out.push_back(e);
    }
    return out;
  }
  engine::Engine& engine() { return h.engine(); }

  engine::testing::Harness h;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
};

TEST_F(ApplicationPause, ComponentsHearEachChangeOnceAtTheNextFrameInCreationOrder) {
  b->gameObject().setActive(false);
  auto& c = h.scene().createObject("c").addComponent<Recorder>();
  c.label = "c";
  c.setEnabled(false);
  engine().setApplicationPaused(true);
  EXPECT_TRUE(engine().applicationPaused()) << "the state reads at once";
  EXPECT_TRUE(only("pause").empty()) << "the hook waits for the next frame";
  // Asking again for the state that already holds must not lead to a second hook.
  engine().setApplicationPaused(true);
  h.step(3);
  EXPECT_EQ(only("pause"), Strings{"a.pause"}) << "inactive and disabled components hear nothing";

  // Both are back before the resume is delivered, so they hear it although they never heard the
  // pause.
  b->gameObject().setActive(true);
  c.setEnabled(true);
  engine().setApplicationPaused(false);
  h.step(2);
  EXPECT_EQ(only("resume"), (Strings{"a.resume", "b.resume", "c.resume"}));

  // Paused and resumed between two frames: nothing changed for the components.
  engine().setApplicationPaused(true);
  engine().setApplicationPaused(false);
  h.step();
  // The one entry is the first recorder's from the earlier pause. The hooks compare the state from
  // frame to frame, so a change undone in between leaves no trace.
  EXPECT_EQ(only("pause").size(), 1u);
}

TEST_F(ApplicationPause, TheApplicationStaysPausedWhileAnyReasonHolds) {
  // Each reason is held and released by itself, so letting go of one does not cancel the other.
  engine().setApplicationPaused(true, engine::PauseReason::Covered);
  engine().setApplicationPaused(true, engine::PauseReason::Background);
  engine().setApplicationPaused(false, engine::PauseReason::Background);
  EXPECT_TRUE(engine().applicationPaused()) << "back in front, but still covered";
  h.step();
  engine().setApplicationPaused(false, engine::PauseReason::Covered);
  EXPECT_FALSE(engine().applicationPaused());
  h.step();
  // The first frame is paused and gives only the pause hook and the GUI pass. In the second the
  // resume hook comes ahead of the fixed, normal and late updates.
  EXPECT_EQ(only("a."),
            (Strings{"a.pause", "a.gui", "a.resume", "a.fixed", "a.update", "a.late", "a.gui"}));
}

// Counts the frames in which it is stepped, so a paused frame must leave the number alone.
engine::Routine counting(int& steps) {
  for (;;) {
    ++steps;
    co_yield engine::nextFrame();
  }
}

engine::Routine waitingSeconds(bool& woke) {
  co_yield engine::waitSeconds(1.0);
  woke = true;
}

TEST_F(ApplicationPause, GameTimeDelayedCallsRoutinesTweensAndUpdatesStandStill) {
  auto& t = h.scene().createObject("moved").transform();
  h.step();
  int steps = 0;
  bool woke = false;
  a->startRoutine(counting(steps));
  a->startRoutine(waitingSeconds(woke));
  a->invoke("Ping", 1.0f);
  engine().tweens().moveLocal(t, {100, 0, 0}, 1.0f, engine::Ease::Linear);
  // At 60 frames a second this uses up half of each one-second wait, so the pause falls in the
  // middle of the delayed call, the routine's wait and the tween.
  h.step(30);  // half a second
  const double gameTime = engine().time().time();
  const double unscaled = engine().time().unscaledTime();
  const int stepsBefore = steps;
  const float xBefore = t.localPosition().x;
  journal().clear();

  engine().setApplicationPaused(true);
  h.step(600);  // ten seconds behind another screen
  // Exact equality is right here: a paused frame adds nothing to game time, so there is no
  // rounding to allow for.
  EXPECT_EQ(engine().time().time(), gameTime);
  EXPECT_EQ(engine().time().deltaTime(), 0.0f);
  // The tolerance is for the rounding that builds up over 600 added frame lengths.
  EXPECT_NEAR(engine().time().unscaledTime(), unscaled + 10, 1e-3) << "the unscaled clock runs";
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_FALSE(woke);
  EXPECT_EQ(t.localPosition().x, xBefore);
  EXPECT_TRUE(only("Ping").empty());
  EXPECT_TRUE(only("update").empty());
  EXPECT_TRUE(only("fixed").empty());
  EXPECT_EQ(only("a.gui").size(), 600u) << "the GUI pass still draws";

  engine().setApplicationPaused(false);
  h.step();
  EXPECT_EQ(steps, stepsBefore + 1) << "the routine goes on where it stood";
  // 30 frames before the pause, 1 after it and these 28 make 59, or 59/60 s of game time, just
  // short of the second. Had the pause counted, everything would have finished long ago.
  h.step(28);
  EXPECT_TRUE(only("Ping").empty()) << "the delayed call still has its time to wait";
  EXPECT_FALSE(woke);
  EXPECT_LT(t.localPosition().x, 100.0f);
  // Frame 60 reaches the second and frame 61 leaves room for rounding in the summed time.
  h.step(2);
  EXPECT_EQ(only("Ping"), Strings{"a.Ping"});
  EXPECT_TRUE(woke);
  EXPECT_EQ(t.localPosition().x, 100.0f);
}

TEST_F(ApplicationPause, WhatCoversTheGameStillTakesTapsAndIsDrawn) {
  auto& canvas = h.scene().createObject("Canvas");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto& close = h.scene().createObject("Close", &canvas.transform());
  close.addComponent<engine::RectTransform>().setSizeDelta({200, 200});
  close.transform().setPosition({540, 960, 0});
  close.addComponent<engine::Image>();
  int clicks = 0;
  close.addComponent<engine::Button>().addListener([&] { ++clicks; });
  int presented = 0;
  engine().setPresenter([&](const engine::DrawList& frame) {
    if (!frame.items.empty()) ++presented;
  });

  engine().setApplicationPaused(true, engine::PauseReason::Covered);
  h.step();
  h.tap({540, 960});
  h.step();
  EXPECT_EQ(clicks, 1);
  // One picture for each frame: the step before the tap, the frame that the tap itself runs, and
  // the step after it.
  EXPECT_EQ(presented, 3);
}

}  // namespace
