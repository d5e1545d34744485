/*
 * Checks MainLoop, a scene component that takes callbacks from any thread and runs them on the
 * main thread when a frame is stepped. Dispatching on the main thread finds the queue object or
 * makes one; on a worker a missing queue means the callback is dropped with a warning. A pass runs
 * callbacks in the order they were queued, including those added while it runs, and a throwing one
 * is logged without holding up the rest.
 */
#include "core/loop/main_loop.h"
#include "engine/game_object.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Game::Loop::MainLoop;

int objectsNamed(engine::testing::Harness& h, const std::string& name) {
  int n = 0;
  // Only active objects are visited, so an inactive one of that name is not counted.
  h.scene().forEachActive([&](engine::GameObject& go) { n += go.name() == name; });
  return n;
}

TEST(MainLoop, TheFirstDispatchMakesOneQueueObject) {
  engine::testing::Harness h;
  int ran = 0;
  MainLoop::DispatchMainQueue([&] { ++ran; });
  MainLoop::DispatchMainQueue([&] { ++ran; });
  EXPECT_EQ(objectsNamed(h, "[MainLoop]"), 1);
  EXPECT_EQ(ran, 0) << "queued work waits for the frame";
  h.step();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(MainLoop::instance(), MainLoop::instance());
}

TEST(MainLoop, ACallbackFromAnotherThreadRunsOnTheMainThreadInQueueOrder) {
  engine::testing::Harness h;
  // The queue has to be made here, because a worker that finds none cannot make it.
  MainLoop::instance();
  std::vector<int> ran;
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      // The index is captured by value, since the loop has moved on by the time the callback runs.
      MainLoop::DispatchMainQueue([&, i] {
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
    }
  });
  // All three callbacks are queued before the frame starts, so the empty check and the order do
  // not depend on thread timing.
  worker.join();
  EXPECT_TRUE(ran.empty());
  h.step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
  h.step();
  EXPECT_EQ(ran.size(), 3u) << "each callback runs once";
}

TEST(MainLoop, WorkQueuedByACallbackRunsInTheSamePass) {
  engine::testing::Harness h;
  std::vector<std::string> ran;
  MainLoop::DispatchMainQueue([&] {
    ran.push_back("first");
    // Enough appends that the list moves while this callback runs.
    for (int i = 0; i < 64; ++i) MainLoop::DispatchMainQueue([] {});
    // This lands behind "second" and the 64 empty callbacks, yet the same step still reaches it.
    MainLoop::instance()->Enqueue([&] { ran.push_back("queued by first"); });
  });
  MainLoop::DispatchMainQueue([&] { ran.push_back("second"); });
  h.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST(MainLoop, EmptyAndFailingCallbacksLeaveTheRestOfThePass) {
  engine::testing::Harness h;
  int ran = 0;
  // Empty callbacks are neither run nor logged; the single error counted below belongs to the
  // throwing one.
  MainLoop::DispatchMainQueue(nullptr);
  MainLoop::instance()->Enqueue(nullptr);
  MainLoop::DispatchMainQueue([] { throw std::runtime_error("no board"); });
  MainLoop::DispatchMainQueue([&] { ++ran; });
  h.step();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(h.log().contains("MainLoop: a queued callback failed: no board"));
  h.step();
  EXPECT_EQ(ran, 1) << "the failed pass still emptied the queue";
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
}

TEST(MainLoop, APlacedQueueIsFoundAndAGoneOneIsReplaced) {
  engine::testing::Harness h;
  auto& placed = h.scene().createObject("placed").addComponent<MainLoop>();
  EXPECT_EQ(MainLoop::instance(), &placed);
  EXPECT_EQ(objectsNamed(h, "[MainLoop]"), 0);

  // No frame is stepped between destroying the queue and dispatching, so the callback must go to a
  // new queue and not to the one on its way out.
  h.scene().destroy(placed.gameObject());
  int ran = 0;
  MainLoop::DispatchMainQueue([&] { ++ran; });
  EXPECT_NE(MainLoop::instance(), &placed);
  EXPECT_EQ(objectsNamed(h, "[MainLoop]"), 1);
  h.step();
  EXPECT_EQ(ran, 1);
}

TEST(MainLoop, WorkersQueueingDuringDispatchesLoseNothing) {
  engine::testing::Harness h;
  MainLoop::instance();
  constexpr int kWorkers = 4, kEach = 200;
  std::atomic<int> ran{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) MainLoop::DispatchMainQueue([&] { ran.fetch_add(1); });
    });
  }
  // Releases the workers together once all of them exist, so their dispatches overlap with the
  // frames stepped below.
  go = true;
  // Ends at 4 × 200 = 800 callbacks; the frame cap keeps a lost callback from hanging the test.
  for (int frame = 0; frame < 10000 && ran.load() < kWorkers * kEach; ++frame) {
    h.step();
    if (frame > 100) std::this_thread::yield();
  }
  for (auto& w : workers) w.join();
  // Picks up whatever was queued after the loop's last pass, now that no worker is running.
  h.step();
  EXPECT_EQ(ran.load(), kWorkers * kEach);
}

TEST(MainLoop, AWorkerFindingNoQueueDropsItsCallbackWithAWarning) {
  bool ran = false;
  {
    engine::testing::Harness h;
    MainLoop::instance();
  }
  // The harness and its log are gone by now, so the warning needs a capture of its own.
  engine::LogCapture log;
  std::thread worker([&] { MainLoop::DispatchMainQueue([&] { ran = true; }); });
  worker.join();
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
  engine::testing::Harness next;
  // A later queue must not pick up the dropped callback either.
  next.step(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(objectsNamed(next, "[MainLoop]"), 0) << "no queue is made off the main thread";
}

}  // namespace
