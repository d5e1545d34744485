/*
 * Checks how an event delivers to its handlers: in the order they were added, from a list that
 * stays fixed during a raise, and past a handler that throws. Handlers record what they hear in
 * locals captured by reference, and the ids returned by add are what remove takes. The last test
 * changes one event from several threads and raises it only after they have joined.
 */
#include "engine/event.h"

#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Event, HandlersHearEventsInOrderAndChangesDuringARaiseWaitForTheNext) {
  engine::Event<int> event;
  std::vector<std::string> heard;
  // Declared before the first handler because that lambda captures it by reference. It gets its
  // real value from the second add, before any raise reads it.
  engine::Event<int>::Id second = 0;
  event.add([&](int v) {
    heard.push_back("first " + std::to_string(v));
    // Removing a later handler and adding a new one mid-raise leaves this raise as it was.
    event.remove(second);
    event.add([&](int w) { heard.push_back("added " + std::to_string(w)); });
  });
  second = event.add([&](int v) { heard.push_back("second " + std::to_string(v)); });

  event.raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));
  heard.clear();
  // The first handler runs again and adds another "added" handler, which has to wait in turn, so
  // "added 2" is heard once and not twice.
  event.raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(Event, AFailingHandlerIsLoggedAndTheOthersStillHear) {
  engine::LogCapture log;
  engine::Event<> event;
  int heard = 0;
  // The throwing handler is added first, so the counter can reach 1 only if the raise carries on
  // after the exception.
  event.add([] { throw std::runtime_error("handler broke"); });
  event.add([&] { ++heard; });
  event.raise();
  EXPECT_EQ(heard, 1);
  ASSERT_EQ(log.lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.contains("handler broke"));
}

TEST(Event, RemovingAnUnknownIdChangesNothing) {
  engine::Event<> event;
  int heard = 0;
  auto id = event.add([&] { ++heard; });
  event.remove(id + 100);
  event.raise();
  EXPECT_EQ(heard, 1);
  event.remove(id);
  EXPECT_TRUE(event.empty());
}

TEST(Event, AddsAndRemovesFromManyThreadsLoseNothing) {
  engine::Event<> event;
  std::atomic<int> calls{0};
  constexpr int kThreads = 8;
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        event.add([&] { calls.fetch_add(1); });
        // Each pass also adds a handler and removes it by its own id. If threads shared or mixed
        // up ids, this would drop a counting handler or leave the failing one to run below.
        event.remove(event.add([] { ADD_FAILURE() << "a removed handler ran"; }));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  event.raise();
  // 8 threads times 200 lasting handlers gives 1600 calls from one raise.
  EXPECT_EQ(calls, kThreads * kPerThread);
}

}  // namespace
