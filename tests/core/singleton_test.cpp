/*
 * Exercises the singleton base through small classes, each of which records or breaks a stage of
 * creation: construction, then OnInit, then the handing out of the instance. Counters in the
 * classes show how often a stage ran, and InstanceNotAutoCreate lets a test look at what is stored
 * without causing a creation. Nothing resets an instance between tests, so each test has a class
 * of its own.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Slow to construct and to initialise (20 ms each), so that racing threads meet on the
// creation path.
class Raced : public Game::Singleton<Raced> {
 public:
  Raced() {
    constructions.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> constructions{0};
  static inline std::atomic<int> initialisations{0};
  std::atomic<bool> initialised{false};

 protected:
  void OnInit() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    initialisations.fetch_add(1);
    // Set last, after the sleep, so a thread handed the instance too early reads false.
    initialised = true;
  }
};

TEST(Singleton, InstanceRacedFromManyThreadsCreatesOneInitialisedInstance) {
  constexpr int kThreads = 16;
  // Holds every thread until all 16 have arrived, so the delays below count from nearly the same
  // moment.
  std::latch start(kThreads);
  std::vector<Raced*> seen(kThreads, nullptr);
  // One byte each: the bits of a std::vector<bool> share words, so threads writing
  // neighbouring entries would race.
  std::vector<char> seenInitialised(kThreads, false);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      // Arrivals spread over construction and OnInit, so some come while OnInit runs.
      std::this_thread::sleep_for(std::chrono::milliseconds(3 * i));
      // With 3 ms per thread, thread 0 calls at once and thread 7 after about 21 ms, when the 20
      // ms construction may have ended and OnInit be running.
      const auto instance = Raced::Instance();
      seen[i] = instance.get();
      seenInitialised[i] = instance->initialised;
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(Raced::constructions, 1);
  EXPECT_EQ(Raced::initialisations, 1);
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(seen[i], seen[0]) << "thread " << i;
    EXPECT_TRUE(seenInitialised[i]) << "thread " << i << " got the instance before its OnInit ran";
  }
  EXPECT_EQ(Raced::InstanceNotAutoCreate().get(), seen[0]);
}

class NeverUsed : public Game::Singleton<NeverUsed> {};

TEST(Singleton, InstanceNotAutoCreateNeverCreates) {
  EXPECT_EQ(NeverUsed::InstanceNotAutoCreate(), nullptr);
  EXPECT_EQ(NeverUsed::InstanceNotAutoCreate(), nullptr);
}

// OnInit reads Instance() and calls Init() again: both see the object under construction.
class ReEntrant : public Game::Singleton<ReEntrant> {
 public:
  int onInitRuns = 0;
  ReEntrant* seenFromOnInit = nullptr;

 protected:
  void OnInit() override {
    ++onInitRuns;
    seenFromOnInit = Instance().get();
    // Must return without running OnInit again; otherwise the two would call each other without
    // end.
    Init();
  }
};

TEST(Singleton, OnInitRunsOnceAndSeesTheInstanceUnderConstruction) {
  const auto instance = ReEntrant::Instance();
  EXPECT_EQ(instance->seenFromOnInit, instance.get());
  instance->Init();
  EXPECT_EQ(instance->onInitRuns, 1);
  EXPECT_EQ(ReEntrant::Instance(), instance);
}

class FailingInit : public Game::Singleton<FailingInit> {
 public:
  static inline int onInitRuns = 0;

 protected:
  void OnInit() override {
    ++onInitRuns;
    throw std::runtime_error("init failed");
  }
};

TEST(Singleton, OnInitFailurePropagatesAndKeepsTheConstructedInstance) {
  EXPECT_THROW(FailingInit::Instance(), std::runtime_error);
  const auto kept = FailingInit::InstanceNotAutoCreate();
  ASSERT_NE(kept, nullptr);
  // The object counts as created although OnInit threw, so this call neither throws nor runs
  // OnInit a second time.
  EXPECT_EQ(FailingInit::Instance(), kept);
  EXPECT_EQ(FailingInit::onInitRuns, 1);
}

class FailingOnce : public Game::Singleton<FailingOnce> {
 public:
  static inline int attempts = 0;
  FailingOnce() {
    // Static and raised before the throw, so the count outlives the failed object and the second
    // construction succeeds.
    if (++attempts == 1) {
      throw std::runtime_error("construction failed");
    }
  }
};

TEST(Singleton, ConstructorFailureStoresNothingSoTheNextCallCreatesAgain) {
  EXPECT_THROW(FailingOnce::Instance(), std::runtime_error);
  EXPECT_EQ(FailingOnce::InstanceNotAutoCreate(), nullptr);
  EXPECT_NE(FailingOnce::Instance(), nullptr);
  EXPECT_EQ(FailingOnce::attempts, 2);
}

}  // namespace
