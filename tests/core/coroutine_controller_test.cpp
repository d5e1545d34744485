/*
 * Drives CoroutineController and the CoroutineInfo handles it makes through a test harness, one
 * frame at a time. Most routines here bump a shared counter on each resume, so a count can be
 * compared with the number of frames stepped. A handle is made idle, takes its first step inside
 * Start and then one step per frame through a wrapper. Pause and Stop are acted on when that
 * wrapper next resumes, which is why the tests step the harness before checking their effect. Each
 * test builds its harness before asking for the controller.
 */
#include "core/coroutine_controller.h"
#include "engine/type_builder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Game::CoroutineController;
using Game::CoroutineInfo;

// Counts its steps, one per frame, until `length` steps are done.
engine::Routine counting(std::shared_ptr<int> steps, int length = 1000) {
  // The count rises before the yield, so it equals the resumes so far. With a length of 3, a
  // fourth resume is needed to leave the loop and finish.
  for (int i = 0; i < length; ++i) {
    ++*steps;
    co_yield engine::nextFrame();
  }
}

// Runs `action` in its per-frame hook once, in the first frame after it is armed.
class OnUpdate : public engine::Component {
  ENGINE_COMPONENT(OnUpdate)
 public:
  // Empty means not armed; the hook then does nothing.
  std::function<void()> action;

 protected:
  void onUpdate() override {
    // The action is taken out before it is called, so it cannot run again in a later frame, and
    // one that arms the hook anew would not be wiped afterwards.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

}  // namespace

ENGINE_DESCRIBE(OnUpdate) {}

namespace {

TEST(CoroutineController, MakesOneObjectOfItsOwn) {
  engine::testing::Harness h;
  auto* controller = CoroutineController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject().name(), "[CoroutineController]");
  EXPECT_EQ(CoroutineController::Instance(), controller);
  int named = 0;
  // Each comparison adds 0 or 1, so the sum is the number of active objects with that name; two
  // Instance calls must leave one.
  h.scene().forEachActive(
      [&](engine::GameObject& go) { named += go.name() == "[CoroutineController]"; });
  EXPECT_EQ(named, 1);
}

TEST(CoroutineController, DelayedActionsWaitGameOrRealTimeAndNeverRunInsideTheCall) {
  engine::testing::Harness h;
  auto* controller = CoroutineController::Instance();
  int negative = 0, game = 0, real = 0;
  controller->DelayDoAction(-1, [&] { ++negative; });
  controller->DelayDoAction(0.5f, [&] { ++game; });
  // The extra flag selects real time, which keeps running while the time scale is zero.
  controller->DelayDoAction(0.5f, true, [&] { ++real; });
  EXPECT_EQ(negative, 0) << "a zero-second wait still waits for the next resume";
  h.step();
  EXPECT_EQ(negative, 1);

  // Stopped game time holds the game-time action back, not the real-time one.
  h.engine().time().setTimeScale(0);
  // Forty steps have to cover the half second of real time, while game time stands still
  // throughout.
  for (int i = 0; i < 40; ++i) h.step();
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  h.engine().time().setTimeScale(1);
  // Half a second of game time is enough to release the held action; the two that already ran must
  // keep their count of 1.
  h.stepSeconds(0.5);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(real, 1);
}

TEST(CoroutineController, EmptyActionsAndRoutinesAreRefused) {
  engine::testing::Harness h;
  auto* controller = CoroutineController::Instance();
  // A refused action still returns a handle, one that is not running. The frame variant below is
  // called with zero frames, where a real action would be run inside the call.
  EXPECT_FALSE(controller->DelayDoAction(0, nullptr).running());
  controller->DelayFrameDoAction(0, nullptr);
  EXPECT_EQ(CoroutineController::CreateCoroutine(engine::Routine{}), nullptr);
}

TEST(CoroutineController, FrameDelaysCountFramesOrFrameEnds) {
  engine::testing::Harness h;
  auto* controller = CoroutineController::Instance();
  struct Case {
    int frames;
    bool endOfFrame;
    // Frames stepped (counting the one it was scheduled in) when the action has run.
    int ranAfter;
  };
  // In {3, false, 4} the action is scheduled during step 1 and runs three frames later, in step 4,
  // a difference of 3. In {3, true, 3} the end of the scheduling frame already counts as the
  // first, so the third end falls in step 3, a difference of 2. Zero frames runs inside the call,
  // with a difference of 0.
  for (Case c : {Case{0, false, 0}, Case{1, false, 2}, Case{3, false, 4}, Case{1, true, 1},
                 Case{3, true, 3}}) {
    SCOPED_TRACE(testing::Message() << c.frames << (c.endOfFrame ? " frame ends" : " frames"));
    auto& probe = h.scene().createObject("probe").addComponent<OnUpdate>();
    std::int64_t scheduledIn = -1, ranIn = -1;
    bool ranInsideTheCall = false;
    // Scheduling happens from inside a frame's update hook, so the frame it belongs to is known
    // exactly and the counts do not depend on calls made between frames.
    probe.action = [&] {
      scheduledIn = h.engine().time().frameCount();
      controller->DelayFrameDoAction(c.frames, c.endOfFrame,
                                     [&] { ranIn = h.engine().time().frameCount(); });
      // ranIn starts at -1, so any frame number here means the action has already run.
      ranInsideTheCall = ranIn >= 0;
    };
    h.step();
    // With ranAfter 4 this checks after steps 1, 2 and 3 that nothing ran, then takes the fourth
    // step. For 0 and 1 the loop body is skipped, as the step above was enough.
    for (int i = 1; i < c.ranAfter; ++i) {
      EXPECT_EQ(ranIn, -1) << "early, after " << i << " frames";
      h.step();
    }
    EXPECT_EQ(ranInsideTheCall, c.frames == 0);
    EXPECT_EQ(ranIn - scheduledIn, std::max(c.ranAfter - 1, 0));
    h.scene().destroy(probe.gameObject());
    h.step();
  }
}

TEST(CoroutineInfo, StartingARunningHandleChangesNothing) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps));
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->isRunning());
  EXPECT_EQ(*steps, 0) << "made, not started";
  EXPECT_TRUE(info->Start().running());
  EXPECT_EQ(*steps, 1) << "the first step runs inside Start";
  EXPECT_FALSE(info->Start().running());
  // One step inside Start and one in each of two frames make 3; a second wrapper would push the
  // count higher.
  h.step(2);
  EXPECT_EQ(*steps, 3) << "one wrapper steps the routine";
}

TEST(CoroutineInfo, PauseHoldsTheRoutineAndUnpauseGoesOn) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps));
  info->Start();
  // No frame passes between the two calls, so the wrapper never resumes while paused.
  info->Pause();
  info->Unpause();
  h.step();
  EXPECT_EQ(*steps, 2) << "a pause undone in the same frame costs nothing";

  info->Pause();
  EXPECT_TRUE(info->isPaused());
  h.step(5);
  EXPECT_EQ(*steps, 2);
  info->Unpause();
  // The five paused frames are not made up for: two more frames take the count from 2 to 4.
  h.step(2);
  EXPECT_EQ(*steps, 4);
  EXPECT_TRUE(info->isRunning());
}

TEST(CoroutineInfo, StoppingAPausedRoutineFinishesItOnceAtTheNextStep) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps));
  int finished = 0;
  info->onFinished().add([&] { ++finished; });
  info->Start();
  info->Pause();
  h.step(3);
  // Both state flags drop at once, although the finished callback has to wait for the next frame.
  info->Stop();
  EXPECT_FALSE(info->isRunning());
  EXPECT_FALSE(info->isPaused());
  EXPECT_EQ(finished, 0) << "Stop acts when the wrapper next resumes";
  const int before = *steps;
  h.step(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(*steps, before) << "a stopped routine is not advanced again";
}

TEST(CoroutineInfo, WaitsInsideTheRoutineBehaveAsIfItRanDirectly) {
  engine::testing::Harness h;
  std::vector<std::string> seen;
  auto nested = [&]() -> engine::Routine {
    seen.push_back("nested");
    co_yield engine::nextFrame();
    seen.push_back("nested done");
  };
  auto outer = [&]() -> engine::Routine {
    seen.push_back("start");
    co_yield engine::waitSeconds(1);
    seen.push_back("after a second");
    co_yield engine::waitFor(nested());
    seen.push_back("end");
  };
  auto info = CoroutineController::CreateCoroutine(outer());
  int finished = 0;
  info->onFinished().add([&] { ++finished; });
  info->onFinished().add([&] { seen.push_back("finished"); });
  info->Start();
  h.stepSeconds(0.9);
  EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
  // Which frame crosses the full second depends on the frame length, so this steps until a second
  // entry appears, with a cap of 20 to end a failing run.
  for (int i = 0; i < 20 && seen.size() < 2; ++i) h.step();
  // The nested routine takes its first step in the same frame in which the outer one begins to
  // wait for it.
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "after a second", "nested"}));
  h.step();
  // One frame is enough for the nested routine to end, the outer one to go on to its end and the
  // callbacks to run.
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "after a second", "nested", "nested done",
                                            "end", "finished"}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(info->isRunning());

  // Started again, the exhausted routine finishes at once.
  info->Start();
  // Callbacks stay registered between runs, so the second finish takes the count from 1 to 2
  // inside Start.
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(info->isRunning());
}

TEST(CoroutineInfo, StopAndStartInOneFrameStepsTheRoutineWithOneWrapper) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps));
  int finished = 0;
  info->onFinished().add([&] { ++finished; });
  info->Start();
  info->Stop();
  info->Start();
  // Each Start steps the same routine once straight away, giving 2. Three frames then make 5; if
  // the stopped run's wrapper also stepped it, the count would be higher.
  EXPECT_EQ(*steps, 2);
  h.step(3);
  EXPECT_EQ(*steps, 5) << "the stopped run's wrapper does not step the routine";
  EXPECT_EQ(finished, 1) << "the stopped run reports its end";
  EXPECT_TRUE(info->isRunning());
}

TEST(CoroutineInfo, AFailingRoutineIsLoggedAndFinishes) {
  engine::testing::Harness h;
  auto failing = []() -> engine::Routine {
    co_yield engine::nextFrame();
    // This is reached on the second resume, so the exception is raised during the frame and not
    // inside Start.
    throw std::runtime_error("the board is gone");
  };
  auto info = CoroutineController::CreateCoroutine(failing());
  int finished = 0;
  info->onFinished().add([&] { ++finished; });
  info->Start();
  h.step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(info->isRunning());
  EXPECT_EQ(h.log().count("the board is gone"), 1);
}

TEST(CoroutineInfo, ARoutineGoesOnWhenItsHandleIsLetGo) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  int finished = 0;
  {
    auto info = CoroutineController::CreateCoroutine(counting(steps, 3));
    info->onFinished().add([&] { ++finished; });
    info->Start();
  }
  // Start makes the first step and two frames the other two; the third frame leaves the loop and
  // finishes. The remaining frames show that nothing more happens.
  h.step(5);
  EXPECT_EQ(*steps, 3);
  EXPECT_EQ(finished, 1);
}

TEST(CoroutineInfo, AHandleWhoseControllerWentAwayCanStartAgain) {
  auto steps = std::make_shared<int>(0);
  std::shared_ptr<CoroutineInfo> info;
  {
    engine::testing::Harness first;
    info = CoroutineController::CreateCoroutine(counting(steps));
    info->Start();
    first.step();
  }
  EXPECT_FALSE(info->isRunning());
  engine::testing::Harness second;
  // The handle kept the routine where it stood: steps 1 and 2 ran under the first harness, this
  // Start makes the third and the next frame the fourth.
  EXPECT_TRUE(info->Start().running());
  second.step();
  EXPECT_EQ(*steps, 4);
}

TEST(CoroutineInfo, AStartTheEngineRefusesLeavesTheHandleStartable) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps));
  // An inactive object makes the engine refuse the start. The final count of 1 shows that the
  // refused attempt did not advance the routine.
  CoroutineController::Instance()->gameObject().setActive(false);
  EXPECT_FALSE(info->Start().running());
  EXPECT_FALSE(info->isRunning());
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u) << "the engine says why";
  CoroutineController::Instance()->gameObject().setActive(true);
  EXPECT_TRUE(info->Start().running());
  EXPECT_EQ(*steps, 1);
}

TEST(CoroutineInfo, FinishedCallbacksAddedFromManyThreadsAllRun) {
  engine::testing::Harness h;
  auto steps = std::make_shared<int>(0);
  auto info = CoroutineController::CreateCoroutine(counting(steps, 2));
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) info->onFinished().add([&] { finished.fetch_add(1); });
    });
  }
  // Joining first guarantees that all 4 × 25 = 100 callbacks are registered before the routine can
  // finish.
  for (auto& t : threads) t.join();
  info->Start();
  h.step(3);
  EXPECT_EQ(finished.load(), 100);
}

}  // namespace
