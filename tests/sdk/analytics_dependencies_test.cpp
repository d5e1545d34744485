/*
 * Checks how the start-up check of analytics answers: it works on a thread of its own, but its
 * continuation waits for a frame of the engine and runs on the thread that steps it. Each test
 * starts the check, steps frames until an outcome is recorded, and then looks at the status and at
 * what was left on disk. A continuation belongs to the engine it was started under and is dropped
 * with it.
 */
#include "sdk/analytics/analytics.h"

#include "file_text.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using sdk::analytics::DependencyStatus;

// An empty status means the continuation hasn't run yet. There is no lock because it is written
// during h.step(), on the same thread that reads it.
struct Outcome {
  std::optional<DependencyStatus> status;
  std::thread::id thread;
};

// Steps frames until the continuation has run; the check itself runs on its own thread, so
// the frames are spaced a little. The bound only keeps a broken build from hanging.
void stepUntilDone(engine::testing::Harness& h, const Outcome& outcome) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Giving up is not reported here: the status simply stays empty, and the caller's ASSERT_TRUE on
  // it fails.
  while (!outcome.status && std::chrono::steady_clock::now() < giveUp) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AnalyticsDependencies, TheContinuationRunsOnTheMainThreadDuringAFrame) {
  engine::testing::Harness h;
  Outcome outcome;
  sdk::analytics::checkAndFixDependenciesAsync([&](DependencyStatus s) {
    outcome.status = s;
    outcome.thread = std::this_thread::get_id();
  });
  // Give the check every chance to finish: the answer still waits for a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The check may well have finished during the sleep, but no frame has been stepped, so the
  // answer must not have been delivered.
  EXPECT_FALSE(outcome.status);

  stepUntilDone(h, outcome);
  ASSERT_TRUE(outcome.status);
  EXPECT_EQ(*outcome.status, DependencyStatus::Available);
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  // A successful check leaves the events file in place, although no event has been logged.
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "analytics.jsonl"));
}

TEST(AnalyticsDependencies, AnEventsFileThatCannotBeMadeIsUnavailableWithAWarning) {
  engine::testing::Harness h;
  // An ordinary file stands where the events file's folder would have to be, so the folder can't
  // be made either, whatever rights the test runs with.
  writeFile(h.dataDir() / "a-file", "");
  EventsFileForTest events(h.dataDir() / "a-file" / "events.jsonl");
  Outcome outcome;
  sdk::analytics::checkAndFixDependenciesAsync([&](DependencyStatus s) { outcome.status = s; });
  stepUntilDone(h, outcome);
  ASSERT_TRUE(outcome.status);
  EXPECT_EQ(*outcome.status, DependencyStatus::Unavailable);
  EXPECT_EQ(h.log().lines(engine::LogLevel::Warning).size(), 1u);
}

TEST(AnalyticsDependencies, AMissingFolderIsMade) {
  engine::testing::Harness h;
  EventsFileForTest events(h.dataDir() / "new" / "events.jsonl");
  Outcome outcome;
  sdk::analytics::checkAndFixDependenciesAsync([&](DependencyStatus s) { outcome.status = s; });
  stepUntilDone(h, outcome);
  ASSERT_TRUE(outcome.status);
  EXPECT_EQ(*outcome.status, DependencyStatus::Available);
  EXPECT_TRUE(std::filesystem::is_directory(h.dataDir() / "new"));
}

TEST(AnalyticsDependencies, AContinuationIsDroppedWhenItsEngineEndsFirst) {
  bool ran = false;
  {
    // The engine ends without stepping a frame, so the continuation never gets its turn. `ran`
    // lives outside the block, so a late call could still be seen.
    engine::testing::Harness h;
    sdk::analytics::checkAndFixDependenciesAsync([&](DependencyStatus) { ran = true; });
  }
  engine::testing::Harness next;
  // Frames of a second engine would bring out a continuation that had been left in a queue
  // outliving the first.
  next.step(3);
  EXPECT_FALSE(ran);
}

}  // namespace
