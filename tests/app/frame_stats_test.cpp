/*
 * Checks the figures FrameStats computes and the JSON it writes. Frames are made by pairing
 * frameBegins with frameEnds, which may be given a fill value, and the output is parsed back to
 * inspect the list of frames and the summaries. Timing checks use lower bounds only, since a busy
 * machine can stretch a frame but not shorten it.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace {

TEST(FrameStats, SummariesAreNearestRank) {
  struct Case {
    std::vector<double> values;
    double median, p99, max;
  };
  // Nearest rank picks an existing value and never averages: the median of four values is the
  // second, 2, not 2.5. The unsorted {3, 1, 2} shows that input order doesn't matter.
  for (const auto& c : std::vector<Case>{
           {{}, 0, 0, 0}, {{4}, 4, 4, 4}, {{3, 1, 2}, 2, 3, 3}, {{1, 2, 3, 4}, 2, 4, 4}}) {
    auto s = app::FrameStats::summarize(c.values);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.p99, c.p99);
    EXPECT_EQ(s.max, c.max);
  }
  std::vector<double> hundred;
  // With 1 to 200 each value equals its rank, so p99 is rank 0.99 * 200 = 198.
  for (int i = 1; i <= 200; ++i) hundred.push_back(i);
  auto s = app::FrameStats::summarize(hundred);
  EXPECT_EQ(s.median, 100);
  EXPECT_EQ(s.p99, 198);
  EXPECT_EQ(s.max, 200);
}

TEST(FrameStats, WritesEveryFrameAndTheFirstFrameTime) {
  const auto start = app::FrameStats::WallClock::now();
  app::FrameStats stats(start);
  for (int i = 0; i < 3; ++i) {
    stats.frameBegins();
    // Busy for a while, so the frame's CPU time is not zero.
    const double until = app::threadCpuMs() + 1;
    while (app::threadCpuMs() < until) {
    }
    stats.frameEnds();
    // Sleeping between frames adds to the interval but not to the frame's CPU time: 1 ms busy plus
    // 2 ms asleep gives the 3 ms bound below.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto j = nlohmann::json::parse(stats.json());
  ASSERT_EQ(j["frames"].size(), 3u);
  EXPECT_EQ(j["frames"][0]["interval"], 0.0) << "the first frame has no frame before it";
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(j["frames"][i]["cpu"].get<double>(), 1.0);
    if (i > 0) {
      EXPECT_GE(j["frames"][i]["interval"].get<double>(), 3.0);
    }
  }
  for (const char* key : {"cpu", "interval"}) {
    for (const char* figure : {"median", "p99", "max"}) {
      EXPECT_TRUE(j[key][figure].is_number()) << key << " " << figure;
    }
  }
  EXPECT_GE(j["interval"]["median"].get<double>(), 3.0) << "the first frame's 0 is left out";
  EXPECT_GE(j["firstFrameMs"].get<double>(), 1.0);
  EXPECT_FALSE(j.contains("fill")) << "nothing counted, nothing written";
  EXPECT_FALSE(j["frames"][0].contains("fill"));
}

TEST(FrameStats, WritesTheFillOfEveryFrameAndItsMedian) {
  app::FrameStats stats(app::FrameStats::WallClock::now());
  // Out of order on purpose: the frames must keep call order, while the median, 1.5, comes from
  // the sorted values.
  for (const double fill : {1.5, 1.0, 2.0}) {
    stats.frameBegins();
    stats.frameEnds(fill);
  }
  auto j = nlohmann::json::parse(stats.json());
  EXPECT_EQ(j["frames"][0]["fill"], 1.5);
  EXPECT_EQ(j["frames"][2]["fill"], 2.0);
  EXPECT_EQ(j["fill"]["median"], 1.5);
  EXPECT_EQ(j["fill"]["max"], 2.0);
}

TEST(FrameStats, NoFrameMeansNoFirstFrameTime) {
  app::FrameStats stats(app::FrameStats::WallClock::now());
  auto j = nlohmann::json::parse(stats.json());
  EXPECT_TRUE(j["frames"].empty());
  EXPECT_TRUE(j["firstFrameMs"].is_null());
}

}  // namespace
