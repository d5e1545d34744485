#pragma once
// The player's --frame-stats: every frame's CPU time and interval, written at exit as one
// JSON object, times in milliseconds:
//
//   {"frames": [{"cpu": c, "interval": i, "fill": f}, ...],
//    "cpu": {"median": m, "p99": p, "max": x}, "interval": {"median": m, "p99": p, "max": x},
//    "fill": {"median": m, "p99": p, "max": x}, "firstFrameMs": t}
//
// "cpu" is the main thread's CPU time from a frame's start to the end of its present (the
// player's pacing sleep and a waiting GPU do not count; work of the engine's own threads
// neither). "interval" is the wall time since the previous frame began; the first frame has
// none, writes 0 and is left out of the interval figures. "firstFrameMs" is the wall time
// from the program's start to the end of the first frame's present (null when no frame ran).
// "fill" is the area the frame's drawing filled, in window areas (a picture over the whole
// window is 1), as the backend counts it; the headless player draws nothing and writes none.
// Percentiles are nearest-rank.

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  using WallClock = std::chrono::steady_clock;

  // `programStart`: when the program started (the first frame is timed from it).
  explicit FrameStats(WallClock::time_point programStart);

  void frameBegins();
  // `fill`: what the frame's present filled, when the backend counts it.
  void frameEnds(std::optional<double> fill = std::nullopt);

  struct Summary {
    double median = 0, p99 = 0, max = 0;
  };
  static Summary summarize(std::vector<double> values);

  std::string json() const;
  // False with `error` filled when the file cannot be written.
  bool write(const std::filesystem::path& file, std::string& error) const;

 private:
  struct Frame {
    double cpu, interval;
    std::optional<double> fill;
  };
  WallClock::time_point programStart_;
  std::optional<WallClock::time_point> lastBegin_;
  double cpuAtBegin_ = 0;
  std::optional<double> firstFrameMs_;
  // In blocks: a long run's next frame never waits for every earlier one to be copied.
  std::deque<Frame> frames_;
};

// Milliseconds of CPU time the calling thread has used so far.
double threadCpuMs();

}  // namespace app
