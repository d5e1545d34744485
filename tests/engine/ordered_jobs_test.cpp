// A line of jobs on the worker pool: one at a time, in the order given, with either kind of
// pool, and nothing handed over is lost when the line is waited for or ends.

#include "engine/ordered_jobs.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Mode = engine::Workers::Mode;

class LineOnBothModes : public ::testing::TestWithParam<Mode> {};

TEST_P(LineOnBothModes, JobsRunOneAtATimeInTheOrderGivenWhileOtherWorkGoesOn) {
  engine::Workers pool(GetParam(), 4);
  engine::OrderedJobs line(pool);
  std::mutex m;
  std::vector<int> ran;
  std::atomic<int> inside{0}, mostInside{0};
  for (int i = 0; i < 40; ++i) {
    line.post([&, i] {
      const int now = ++inside;
      int most = mostInside.load();
      while (now > most && !mostInside.compare_exchange_weak(most, now)) {
      }
      // Long enough that a second job started meanwhile would overlap this one.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      {
        std::lock_guard lock(m);
        ran.push_back(i);
      }
      --inside;
    });
    // Other jobs of the pool are not held up by the line, nor do they reorder it.
    if (i % 10 == 0) pool.run([] {});
  }
  line.waitForAll();
  EXPECT_TRUE(line.idle());
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(i);
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(mostInside.load(), 1);
}

TEST_P(LineOnBothModes, AJobPostedByAJobAndAFailingJobKeepTheLineGoing) {
  engine::Workers pool(GetParam(), 2);
  engine::LogCapture log;
  std::vector<std::string> ran;  // only the line's jobs touch it, one after another
  {
    engine::OrderedJobs line(pool);
    std::promise<void> allPosted;
    line.post([&, posted = allPosted.get_future().share()] {
      posted.wait();  // so the job posted below comes after the two posted from here
      ran.push_back("first");
      line.post([&] { ran.push_back("posted by the first"); });
    });
    line.post([] { throw std::runtime_error("disk full"); });
    line.post([&] { ran.push_back("after the failure"); });
    allPosted.set_value();
    // The line's end waits for everything handed to it, the job posted from a job included.
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure", "posted by the first"}));
  EXPECT_EQ(log.lines(engine::LogLevel::Error),
            std::vector<std::string>{"a background write failed: disk full"});
}

INSTANTIATE_TEST_SUITE_P(OrderedJobs, LineOnBothModes,
                         ::testing::Values(Mode::Threaded, Mode::Inline), [](const auto& mode) {
                           return std::string(mode.param == Mode::Threaded ? "Threaded" : "Inline");
                         });

TEST(OrderedJobsInline, TheLineMovesOnInSlicesBetweenFramesOrWhenWaitedFor) {
  engine::Workers pool(Mode::Inline, 0);
  engine::OrderedJobs line(pool);
  const auto main = std::this_thread::get_id();
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) {
    line.post([&, i] {
      EXPECT_EQ(std::this_thread::get_id(), main);
      ran.push_back(i);
    });
  }
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the frame that posts";
  // A slice with no time left still does one job: the next one of the line is handed over
  // only as it ends.
  pool.runSlice(std::chrono::steady_clock::duration::zero());
  EXPECT_EQ(ran, std::vector<int>{0});
  pool.runSlice(std::chrono::steady_clock::duration::zero());
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  EXPECT_FALSE(line.idle());
  line.waitForAll();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(line.idle());
}

}  // namespace
