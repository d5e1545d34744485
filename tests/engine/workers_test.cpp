// The worker pool in both its modes: a job runs once, whoever gets to it first (a worker, a
// slice between frames, or the Task that needs its result), and gives the same result.

#include "engine/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Mode = engine::Workers::Mode;

class BothModes : public ::testing::TestWithParam<Mode> {};

TEST_P(BothModes, EveryJobRunsOnceAndGivesItsResult) {
  engine::Workers pool(GetParam(), 3);
  std::atomic<int> runs{0};
  std::vector<engine::Task<std::string>> tasks;
  for (int i = 0; i < 50; ++i) {
    tasks.push_back(pool.run([i, &runs] {
      ++runs;
      return std::to_string(i * i);
    }));
  }
  pool.runSlice(std::chrono::milliseconds(1));
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(tasks[static_cast<std::size_t>(i)].get(), std::to_string(i * i));
  EXPECT_EQ(runs.load(), 50);
}

TEST_P(BothModes, AnExceptionComesOutOfGet) {
  engine::Workers pool(GetParam(), 1);
  auto task = pool.run([]() -> int { throw std::runtime_error("no such file"); });
  EXPECT_THROW(task.get(), std::runtime_error);
}

TEST_P(BothModes, AJobNobodyStartedRunsForItsTaskEvenAfterThePoolIsGone) {
  engine::Task<int> task, joined;
  {
    engine::Workers pool(GetParam(), 1);
    // The one worker is held up, so the second job is still queued when the pool goes.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    auto blocker = pool.run([&] {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return release; });
    });
    task = pool.run([] { return 7; });
    joined = pool.run([] { return 8; });
    {
      std::lock_guard lock(m);
      release = true;
    }
    cv.notify_all();
    blocker.wait();
  }
  EXPECT_EQ(task.get(), 7);
  EXPECT_EQ(joined.join(), 8);  // no worker is left to wait for
}

INSTANTIATE_TEST_SUITE_P(Workers, BothModes, ::testing::Values(Mode::Threaded, Mode::Inline),
                         [](const auto& mode) {
                           return std::string(mode.param == Mode::Threaded ? "Threaded" : "Inline");
                         });

TEST(InlineWorkers, JobsWaitForASliceOrForTheirTask) {
  engine::Workers pool(Mode::Inline, 4);
  const auto main = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  auto first = pool.run([&] { ranOn.push_back(std::this_thread::get_id()); });
  auto second = pool.run([&] { ranOn.push_back(std::this_thread::get_id()); });
  EXPECT_FALSE(first.ready());
  EXPECT_EQ(pool.queued(), 2u);
  // A slice always does at least one job, oldest first.
  pool.runSlice(std::chrono::nanoseconds(0));
  EXPECT_TRUE(first.ready());
  EXPECT_FALSE(second.ready());
  second.get();
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>{main, main}));
  // The job its task ran is not run again by the next slice.
  pool.runSlice(std::chrono::milliseconds(1));
  EXPECT_EQ(ranOn.size(), 2u);
  EXPECT_EQ(pool.queued(), 0u);
}

// A pool of one worker thread, kept busy by a first job until release().
struct BusyWorker {
  engine::Workers pool{Mode::Threaded, 1};
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  engine::Task<void> blocker = pool.run([this] {
    std::unique_lock lock(m);
    cv.wait(lock, [this] { return released; });
  });

  void release() {
    {
      std::lock_guard lock(m);
      released = true;
    }
    cv.notify_all();
  }
};

TEST(ThreadedWorkers, ATaskWhoseJobIsQueuedBehindBusyWorkersRunsItItself) {
  BusyWorker busy;
  auto queued = busy.pool.run([] { return std::this_thread::get_id(); });
  EXPECT_EQ(queued.get(), std::this_thread::get_id());
  busy.release();
  busy.blocker.get();
}

// join() keeps a job's cost off the caller: with threads it waits for a worker, even one busy
// with an earlier job; inline it runs the job itself.
TEST(ThreadedWorkers, AJoinedJobRunsOnAWorkerEvenBehindABusyOne) {
  BusyWorker busy;
  auto queued = busy.pool.run([] { return std::this_thread::get_id(); });
  std::thread releaser([&] { busy.release(); });
  EXPECT_NE(queued.join(), std::this_thread::get_id());
  releaser.join();
  busy.blocker.get();
}

TEST(InlineWorkers, AJoinedJobRunsHere) {
  engine::Workers pool(Mode::Inline, 2);
  auto job = pool.run([] { return std::this_thread::get_id(); });
  EXPECT_EQ(job.join(), std::this_thread::get_id());
  EXPECT_FALSE(job.valid());
}

TEST(ThreadedWorkers, JobsRunBesideTheCaller) {
  engine::Workers pool(Mode::Threaded, 2);
  std::atomic<bool> started{false};
  auto job = pool.run([&] {
    started = true;
    return std::this_thread::get_id();
  });
  while (!started.load()) std::this_thread::yield();
  EXPECT_NE(job.get(), std::this_thread::get_id());
}

}  // namespace
