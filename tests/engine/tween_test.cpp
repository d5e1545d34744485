/*
 * Checks timed moves of a transform's local position: their easing, their landing, the clock they
 * run on, rounding, and what replaces or ends them. A test starts a move through the engine's
 * tween runner, steps the harness in frames of 0.1 s, then reads the position and whether the
 * transform still moves. A running move advances only as frames are stepped, while one without a
 * positive duration lands inside the call. A transform has one move at a time, so a new one takes
 * the place of the old.
 */
#include "engine/tween.h"
#include "case_names.h"
#include "engine/engine.h"
#include "frame_length.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using engine::Ease;
using engine::Transform;
using engine::Vec3;

// Frames of 0.1 s make the fractions of a one-second move exact tenths.
class Tween : public ::testing::Test {
 protected:
  Transform& object(Vec3 at = {}) {
    auto& t = h.scene().createObject("Moved").transform();
    t.setLocalPosition(at);
    return t;
  }
  engine::TweenRunner& tweens() { return h.engine().tweens(); }

  engine::testing::Harness h{enginetest::framesOf(0.1f)};
};

// The halfway value is the share of the distance covered when half of the time has passed.
struct EaseCase : enginetest::NamedCase {
  Ease ease;
  float halfway;
};

// Takes its parameter through the interface class because Tween already derives from Test;
// TestWithParam would bring in a second Test base.
class Eases : public Tween, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Eases, AMoveFollowsItsEaseAndLandsExactlyOnItsTargetAtTheEnd) {
  Transform& t = object({10, 20, 30});
  // Fractions that floats cannot hold exactly, so start plus distance may miss the target by a
  // rounding error. The exact comparison at the end shows that the target itself is stored.
  const Vec3 target{110.3f, -79.7f, 30};
  tweens().moveLocal(t, target, 1.0f, GetParam().ease);
  h.step(5);
  EXPECT_NEAR(t.localPosition().x, 10 + 100.3f * GetParam().halfway, 1e-3f);
  EXPECT_NEAR(t.localPosition().y, 20 - 99.7f * GetParam().halfway, 1e-3f);
  h.step(4);
  EXPECT_NE(t.localPosition(), target);
  EXPECT_TRUE(tweens().isMoving(t));
  h.step();
  EXPECT_EQ(t.localPosition(), target) << "assigned, not approached";
  EXPECT_FALSE(tweens().isMoving(t));
}

// At half time InQuad is 0.5 * 0.5 = 0.25 and OutQuad is 1 - 0.25 = 0.75. InOutQuad crosses the
// middle at 0.5, as Linear does, so this check cannot tell those two apart.
INSTANTIATE_TEST_SUITE_P(AllEases, Eases,
                         ::testing::Values(EaseCase{{"Linear"}, Ease::Linear, 0.5f},
                                           EaseCase{{"InQuad"}, Ease::InQuad, 0.25f},
                                           EaseCase{{"OutQuad"}, Ease::OutQuad, 0.75f},
                                           EaseCase{{"InOutQuad"}, Ease::InOutQuad, 0.5f}));

TEST_F(Tween, TheDefaultEaseIsOutQuadAndAMoveRunsOnScaledGameTime) {
  Transform& t = object();
  tweens().moveLocal(t, {100, 0, 0}, 1.0f);
  h.step(5);
  EXPECT_NEAR(t.localPosition().x, 75, 1e-3f);
  // A frame now adds 0.05 s to the move: nine bring it from 0.5 to 0.95 s and the tenth to 1 s.
  h.engine().time().setTimeScale(0.5f);
  h.step(9);
  EXPECT_TRUE(tweens().isMoving(t)) << "0.95 s of game time so far";
  h.step();
  EXPECT_EQ(t.localPosition(), (Vec3{100, 0, 0}));
}

TEST_F(Tween, AMoveAskedForInAFrameStartsFromThatFramesTime) {
  // Like the curtain of a picture: something during a frame (here a system of the Input
  // stage) opens it, and it is open one second of game time later.
  Transform& t = object({0, 480, 0});
  // Some game time passes first, so a move that wrongly counted from time zero would show.
  h.step(3);
  h.engine().addSystem(engine::Stage::Input, [&, once = true]() mutable {
    // The system runs in every frame, and a repeated call would replace the move and start it over
    // each time, so only the first run asks for it.
    if (!std::exchange(once, false)) return;
    tweens().moveLocal(t, {0, 1600, 0}, 1.0f);
  });
  h.step();
  EXPECT_EQ(t.localPosition(), (Vec3{0, 480, 0})) << "no time has passed for it yet";
  h.step(9);
  EXPECT_TRUE(tweens().isMoving(t));
  h.step();
  EXPECT_EQ(t.localPosition(), (Vec3{0, 1600, 0}));
}

TEST_F(Tween, SnappingRoundsTheWayButNotTheTarget) {
  Transform& t = object();
  // A tenth of the way is 1.05, shown as 1. The target 10.5 is not whole, so rounding the last
  // step as well would miss it.
  tweens().moveLocal(t, {10.5f, 0, 0}, 1.0f, Ease::Linear, true);
  for (int i = 0; i < 9; ++i) {
    h.step();
    EXPECT_EQ(t.localPosition().x, std::round(t.localPosition().x));
  }
  h.step();
  EXPECT_EQ(t.localPosition().x, 10.5f);
}

TEST_F(Tween, ANewMoveOfTheSameTransformReplacesTheOlderOne) {
  Transform& t = object();
  Transform& other = object();
  tweens().moveLocal(t, {100, 0, 0}, 1.0f, Ease::Linear);
  tweens().moveLocal(other, {0, 0, 50}, 2.0f, Ease::Linear);
  h.step(5);
  // The new move starts from x 50, where the old one has got to. Had the old one kept running, x
  // would be 100 after the next five frames.
  tweens().moveLocal(t, {50, 100, 0}, 0.5f, Ease::Linear);
  h.step(5);
  EXPECT_EQ(t.localPosition(), (Vec3{50, 100, 0}));
  EXPECT_FALSE(tweens().isMoving(t));
  EXPECT_TRUE(tweens().isMoving(other)) << "other transforms keep their moves";
  h.step(10);
  EXPECT_EQ(other.localPosition(), (Vec3{0, 0, 50}));
}

TEST_F(Tween, AMoveOfADestroyedObjectEndsQuietly) {
  Transform& t = object();
  tweens().moveLocal(t, {100, 0, 0}, 1.0f);
  h.step(2);
  h.scene().destroy(t.gameObject());
  // Runs well past the 0.8 s the move had left. Only the log is checked, since the transform
  // belonged to the destroyed object.
  h.step(20);
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
  EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());
}

TEST_F(Tween, AMoveWithoutAPositiveDurationLandsAtOnce) {
  Transform& t = object();
  // NaN is neither above nor below zero, so the rule has to be "not positive" rather than "zero or
  // less". Each round starts a one-second move first, to show that the instant one cancels it.
  for (float duration : {0.0f, -1.0f, std::nanf("")}) {
    tweens().moveLocal(t, {100, 0, 0}, 1.0f);
    tweens().moveLocal(t, {3, 7, 0}, duration);
    EXPECT_EQ(t.localPosition(), (Vec3{3, 7, 0}));
    EXPECT_FALSE(tweens().isMoving(t)) << "and replaces the running move";
    // Back to the origin, so that the next round cannot pass on the position left by this one.
    t.setLocalPosition({});
  }
}

}  // namespace
