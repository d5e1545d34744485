/*
 * Runs CallbackList through its ids: Add hands one out, Remove takes it back, and Invoke calls
 * what is registered. One test changes the list from inside a running callback and another from
 * eight threads at once.
 */
#include "localization/callback_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CallbackList, InvokesInOrderOfAdditionAndRemovesById) {
  CallbackList list;
  EXPECT_TRUE(list.Empty());
  list.Invoke();
  std::vector<int> calls;
  const auto first = list.Add([&] { calls.push_back(1); });
  const auto second = list.Add([&] { calls.push_back(2); });
  const auto third = list.Add([&] { calls.push_back(3); });
  list.Remove(first);
  // Removing an id a second time must do nothing: 2 and 3 still run below.
  list.Remove(first);
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
  list.Remove(third);
  EXPECT_FALSE(list.Empty());
  list.Remove(second);
  EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, ChangesDuringAnInvocationApplyFromTheNextOne) {
  CallbackList list;
  std::vector<int> calls;
  // Declared before the first callback, which captures it by reference and reads the id assigned
  // later.
  CallbackList::Id second = 0;
  list.Add([&] {
    calls.push_back(1);
    list.Remove(second);
    list.Add([&] { calls.push_back(3); });
  });
  second = list.Add([&] { calls.push_back(2); });
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  // The 3 added during this second pass waits again, so one 3 runs, not two.
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(CallbackList, AddsAndRemovesFromManyThreadsLoseNothing) {
  CallbackList list;
  std::atomic<int> calls{0};
  constexpr int kThreads = 8;
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        list.Add([&] { calls.fetch_add(1); });
        list.Remove(list.Add([] { ADD_FAILURE() << "removed callback ran"; }));
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  list.Invoke();
  EXPECT_EQ(calls, kThreads * kPerThread);
}

}  // namespace
