/*
 * Checks that MainThreadQueue only stores what post() is given, from whichever thread, and runs it
 * in order on the thread that calls runPending(). A task posted during a run is left for the next.
 */
#include "sdk/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, TasksPostedElsewhereRunOnTheDrainingThreadInOrder) {
  sdk::MainThreadQueue queue;
  std::vector<int> ran;
  std::vector<std::thread::id> ranOn;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i) {
      queue.post([&, i] {
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
    }
  });
  // After the join all three posts are done, so an empty list shows that posting runs nothing.
  poster.join();
  EXPECT_TRUE(ran.empty());
  queue.runPending();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, ATaskPostedWhileRunningWaitsForTheNextRun) {
  sdk::MainThreadQueue queue;
  int inner = 0;
  queue.post([&] { queue.post([&] { ++inner; }); });
  queue.runPending();
  EXPECT_EQ(inner, 0);
  queue.runPending();
  EXPECT_EQ(inner, 1);
}

}  // namespace
