/*
 * Pins down when delayed calls and routines run in relation to the frames around them. The fixture
 * sets up one Recorder as host; a case schedules work on it, steps the harness and compares the
 * journal entries in order. Delayed calls outlive the deactivation of their host, while routines
 * end with it. The journal is shared by the tests of the program, so it is emptied before each
 * case. The last cases cover the clock and the seeding of the random source.
 */
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

using enginetest::journal;
using enginetest::Recorder;

class Scheduling : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    rec = &h.scene().createObject("host").addComponent<Recorder>();
    rec->label = "a";
    // The first frame brings the host's start-up hooks; they are run here and then cleared away,
    // so a case begins with a settled host and an empty journal.
    h.step();
    journal().clear();
  }
  // Keeps only the entries that scheduled work writes, since the Recorder also notes its own
  // hooks, such as "a.update", while frames run.
  std::vector<std::string> pings() const {
    std::vector<std::string> out;
    for (auto& e : journal()) {
      if (e.find("Ping") != std::string::npos || e.find("step") != std::string::npos ||
          e.find("scheduled") != std::string::npos) {
        out.push_back(e);
      }
    }
    return out;
  }
  engine::testing::Harness h;
  Recorder* rec = nullptr;
};

TEST_F(Scheduling, ADelayedCallAtZeroSecondsNeverRunsInsideTheSchedulingCall) {
  rec->ScheduleNow();
  EXPECT_EQ(pings(), (std::vector<std::string>{"a.scheduled"}));
  h.step();
  EXPECT_EQ(pings(), (std::vector<std::string>{"a.scheduled", "a.Ping"}));
}

// The inner call is due at once too, yet it must not join the calls being run: otherwise a call
// that schedules itself at zero seconds would keep the frame from ending.
TEST_F(Scheduling, ADelayedCallScheduledByADelayedCallWaitsForTheNextFrame) {
  rec->invoke("ScheduleNow", 0);
  h.step();
  EXPECT_EQ(pings(), (std::vector<std::string>{"a.scheduled"}));
  h.step();
  EXPECT_EQ(pings(), (std::vector<std::string>{"a.scheduled", "a.Ping"}));
}

TEST_F(Scheduling, DelayedCallsRunByDueTimeThenSchedulingOrderAndSurviveDeactivation) {
  rec->invoke("PingWith", 1);  // needs an argument: refused
  rec->invoke("Ping", 0.5f);
  rec->invoke("ScheduleNow", 0.5f);
  rec->gameObject().setActive(false);
  h.stepSeconds(0.45);
  EXPECT_TRUE(pings().empty());
  h.stepSeconds(0.1);
  // Both calls fall due at 0.5 s, so the one scheduled first goes first. The last Ping is the one
  // ScheduleNow asks for; it has time to run because the clock goes on to 0.55 s, several frames
  // later.
  EXPECT_EQ(pings(), (std::vector<std::string>{"a.Ping", "a.scheduled", "a.Ping"}));
  EXPECT_EQ(h.log().count("needs an argument"), 1);
}

TEST_F(Scheduling, AnUnknownNameIsLoggedAndDestructionCancels) {
  rec->invoke("Nope", 0);
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(h.log().contains("\"Nope\""));
  rec->invoke("Ping", 0.1f);
  h.scene().destroy(rec->gameObject());
  h.stepSeconds(0.5);
  EXPECT_TRUE(pings().empty());
}

// Writes "step0" before the first wait, "step1" before the second and "step-end" after the last.
// The waits are taken by value because the routine reads them again after being suspended, when a
// caller's temporary list would be gone.
engine::Routine steps(std::vector<engine::Wait> waits) {
  for (std::size_t i = 0; i < waits.size(); ++i) {
    journal().push_back("step" + std::to_string(i));
    co_yield waits[i];
  }
  journal().push_back("step-end");
}

TEST_F(Scheduling, ARoutinesFirstStepRunsInsideTheStartCall) {
  auto handle = rec->startRoutine(steps({engine::nextFrame()}));
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0"}));
  EXPECT_TRUE(handle.running());
  h.step();
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0", "step-end"}));
  EXPECT_FALSE(handle.running());
}

TEST_F(Scheduling, ARoutineStopsWhenItsHostIsDeactivatedOrDestroyed) {
  auto handle = rec->startRoutine(steps({engine::nextFrame(), engine::nextFrame()}));
  rec->gameObject().setActive(false);
  // Deactivation stops the routine at once, with no frame in between, and activating the host
  // again doesn't revive it: "step1" is missing below.
  EXPECT_FALSE(handle.running());
  rec->gameObject().setActive(true);
  h.step(3);
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0"}));

  journal().clear();
  auto second = rec->startRoutine(steps({engine::nextFrame()}));
  h.scene().destroy(rec->gameObject());
  h.step(2);
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0"}));
  EXPECT_FALSE(second.running());
}

engine::Routine hideOwnHost(engine::GameObject& host, bool& after) {
  co_yield engine::nextFrame();
  host.setActive(false);  // a window's closing animation ends by hiding the window
  after = true;
}

// Stopping takes effect at the next wait or end, not in the middle of a step, so the statement
// after setActive still runs.
TEST_F(Scheduling, ARoutineThatDeactivatesItsOwnHostEndsThere) {
  bool after = false;
  auto handle = rec->startRoutine(hideOwnHost(rec->gameObject(), after));
  h.step(2);
  EXPECT_TRUE(after) << "the step runs to its end";
  EXPECT_FALSE(handle.running());
  EXPECT_FALSE(rec->gameObject().activeSelf());
}

TEST_F(Scheduling, ARoutineCanBeStoppedByItsHandleOrWithAllOfItsHost) {
  auto first = rec->startRoutine(steps({engine::nextFrame(), engine::nextFrame()}));
  auto second = rec->startRoutine(steps({engine::nextFrame(), engine::nextFrame()}));
  rec->stopRoutine(first);
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(second.running());
  h.step();
  // Both routines write "step0" when started; the single "step1" belongs to the second, as the
  // first was stopped before the frame.
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0", "step0", "step1"}));
  rec->stopAllRoutines();
  EXPECT_FALSE(second.running());
  h.step(2);
  EXPECT_EQ(pings().size(), 3u);
}

TEST_F(Scheduling, EveryWaitKindResumesWhenItsConditionHolds) {
  // A fixed step of 0.5 s is much longer than a frame, so waiting for a fixed step can be told
  // from waiting for the next frame.
  h.engine().time().setFixedDeltaTime(0.5f);
  // Nothing has this name, but the request must still finish, or a routine waiting for it would
  // hang.
  auto request = h.engine().resources().loadAsync<engine::TextAsset>("missing");
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  // The steps follow the clock: step0 at the start, step1 once 1 s is over (seen at 1.1 s), step2
  // and step3 half a real second later (seen at 1.65 s), then step4 and the end after the next
  // fixed step (seen at 2.15 s).
  rec->startRoutine(steps({engine::waitSeconds(1.0), engine::waitRealSeconds(0.5),
                           engine::endOfFrame(), engine::fixedStep(), engine::waitFor(request)}));
  h.stepSeconds(0.9);
  EXPECT_EQ(pings().size(), 1u) << "waiting 1 s";
  h.stepSeconds(0.2);
  EXPECT_EQ(pings().size(), 2u) << "now waiting 0.5 real seconds";
  h.stepSeconds(0.55);
  // step2 ran and its end-of-frame wait let step3 run in the same frame.
  EXPECT_EQ(pings().size(), 4u);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->progress(), 1.0f);
  h.stepSeconds(0.5);
  // After the fixed step, the request (done long ago) lets the routine finish at once.
  EXPECT_EQ(pings().size(), 6u);
  EXPECT_EQ(pings().back(), "step-end");
}

engine::Routine outer(engine::Routine inner) {
  journal().push_back(std::string("step-outer-begin"));
  // The inner routine is moved into the wait, which carries it from here on; the outer one no
  // longer holds it.
  co_yield engine::waitFor(std::move(inner));
  journal().push_back(std::string("step-outer-end"));
}

TEST_F(Scheduling, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  rec->startRoutine(outer(steps({engine::nextFrame()})));
  // The inner routine's first step already runs inside the outer one's start call. Likewise, the
  // outer one goes on in the same frame in which the inner one ends.
  EXPECT_EQ(pings(), (std::vector<std::string>{"step-outer-begin", "step0"}));
  h.step();
  EXPECT_EQ(pings(),
            (std::vector<std::string>{"step-outer-begin", "step0", "step-end", "step-outer-end"}));
}

TEST_F(Scheduling, ARoutineCanBeSteppedByHand) {
  // Nothing runs until the first moveNext, which goes as far as the next wait and returns true, or
  // returns false at the end. A wait is only a description here, so the 2 seconds don't pass.
  engine::Routine r = steps({engine::waitSeconds(2), engine::nextFrame()});
  ASSERT_TRUE(r.moveNext());
  EXPECT_EQ(r.current().kind, engine::Wait::Kind::Seconds);
  EXPECT_EQ(r.current().seconds, 2);
  ASSERT_TRUE(r.moveNext());
  EXPECT_EQ(r.current().kind, engine::Wait::Kind::NextFrame);
  EXPECT_FALSE(r.moveNext());
  EXPECT_TRUE(r.done());
  EXPECT_EQ(pings(), (std::vector<std::string>{"step0", "step1", "step-end"}));
}

engine::Routine failing() {
  // The wait puts the throw into a later frame, so the failure reaches the scheduler and not the
  // caller of startRoutine.
  co_yield engine::nextFrame();
  throw std::runtime_error("routine broke");
}

TEST_F(Scheduling, AFailingRoutineIsLoggedWithItsHostsType) {
  auto handle = rec->startRoutine(failing());
  h.step();
  EXPECT_FALSE(handle.running());
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Recorder"), std::string::npos);
  EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
}

TEST(Time, ScaleAffectsGameTimeButNotRealTime) {
  engine::testing::Harness h;
  h.engine().time().setTimeScale(0.5f);
  h.step(60);
  // 60 frames of 1/60 s make 1 s of real time and, at half scale, 0.5 s of game time.
  EXPECT_NEAR(h.engine().time().time(), 0.5, 1e-4);
  EXPECT_NEAR(h.engine().time().unscaledTime(), 1.0, 1e-4);
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup(), 1.0, 1e-4);
  // The first frame has number 0, so after 60 steps the count stands at 59.
  EXPECT_EQ(h.engine().time().frameCount(), 59);
}

TEST(RandomDraw, IntegerUpperBoundIsExclusiveAndTheSeedRepeats) {
  engine::Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 5;
    // The second source draws once for each draw of the first; an extra draw on either side would
    // put the two sequences out of step.
    ASSERT_EQ(v, b.range(3, 6));
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives back its lower bound instead of failing.
  EXPECT_EQ(a.range(4, 4), 4);
  float f = a.range(0.0f, 1.0f);
  EXPECT_TRUE(f >= 0 && f <= 1);
}

TEST(RandomDraw, AnEngineWithoutASeedDrawsDifferentlyEveryTime) {
  engine::testing::Harness folder;
  // Builds a new engine for each call and returns its first eight draws. The harness outside lends
  // only its data folder.
  auto draws = [&](std::optional<std::uint64_t> seed) {
    engine::Engine::Options options;
    options.dataDir = folder.dataDir();
    options.seed = seed;
    engine::Engine e(std::move(options));
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(e.random().range(0, 1000000));
    return out;
  };
  // Two unseeded engines could agree by chance, but eight equal draws out of a million values each
  // is a matter of about 1 in 10^48.
  EXPECT_NE(draws(std::nullopt), draws(std::nullopt));
  EXPECT_EQ(draws(42), draws(42));
}

}  // namespace
