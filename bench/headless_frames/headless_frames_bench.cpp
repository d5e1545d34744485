// The worst frame of a headless autoplayed run against its median frame, over seeded runs:
// what a frame costs the main thread when a level is read, a clip decoded or a template built.
//
//   bench_headless_frames [--seeds N] [--workers MODE] [--player PATH] [--before PATH]
//
// Each seed 1..N (20 by default) plays one timed run (`--headless --autoplay 1 --seed S
// --frame-stats FILE`). For a run, the figure is its worst CPU frame after the first two (the
// start-up) over its median CPU frame; the program prints the worst and the median of that
// figure over the seeds. Beside it, the same with the run's last second (60 frames) left out
// too: the run ends there with the save of the won level, whose file writes are measured
// apart. `--before PATH` plays another build of the player on the same seeds, alternated run
// by run with this one, so both are measured side by side on the same machine.

#include "launch.h"

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kStartFrames = 2;
constexpr std::size_t kEndFrames = 60;

struct Run {
  double median = 0, worst = 0, worstBeforeEnd = 0;
  std::size_t worstFrame = 0;
};

double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::optional<Run> read(const std::filesystem::path& file) {
  std::ifstream in(file);
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || !json["frames"].is_array()) return std::nullopt;
  std::vector<double> cpu;
  for (const auto& frame : json["frames"]) cpu.push_back(frame.value("cpu", 0.0));
  if (cpu.size() <= kStartFrames + kEndFrames) return std::nullopt;
  Run run;
  run.median = medianOf(cpu);
  for (std::size_t i = kStartFrames; i < cpu.size(); ++i) {
    if (cpu[i] > run.worst) {
      run.worst = cpu[i];
      run.worstFrame = i;
    }
    if (i + kEndFrames < cpu.size()) run.worstBeforeEnd = std::max(run.worstBeforeEnd, cpu[i]);
  }
  return run;
}

struct Player {
  std::string name, path;
  std::vector<double> ratios, ratiosBeforeEnd;
};

bool play(Player& player, int seed, const std::string& workers,
          const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto stats = folder / "frames.json";
  if (!bench::launch({player.path, "--headless", "--autoplay", "1", "--seed", std::to_string(seed),
                      "--workers", workers, "--frame-stats", stats.string(), "--data-dir",
                      (folder / "data").string()})) {
    std::fprintf(stderr, "%s failed on seed %d\n", player.path.c_str(), seed);
    return false;
  }
  const auto run = read(stats);
  if (!run || run->median <= 0) {
    std::fprintf(stderr, "%s wrote no frame figures on seed %d\n", player.path.c_str(), seed);
    return false;
  }
  player.ratios.push_back(run->worst / run->median);
  player.ratiosBeforeEnd.push_back(run->worstBeforeEnd / run->median);
  std::printf(
      "  %-7s seed %2d  median %6.2f us  worst %7.1f us (frame %zu)  %6.0fx  before "
      "the end %6.0fx\n",
      player.name.c_str(), seed, run->median * 1000, run->worst * 1000, run->worstFrame,
      run->worst / run->median, run->worstBeforeEnd / run->median);
  return true;
}

void summarize(const Player& p) {
  auto sorted = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto all = sorted(p.ratios), beforeEnd = sorted(p.ratiosBeforeEnd);
  std::printf(
      "%-7s worst CPU frame after the first two / median, over %zu runs: worst %.0fx, median "
      "%.0fx; leaving out the run's last second (the save): worst %.0fx, median %.0fx\n",
      p.name.c_str(), all.size(), all.back(), all[all.size() / 2], beforeEnd.back(),
      beforeEnd[beforeEnd.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  std::string workers = "threaded";
  std::vector<Player> players{{"after", PICPUZZLE_PLAYER, {}, {}}};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--workers") == 0) workers = argv[i + 1];
    if (std::strcmp(argv[i], "--player") == 0) players[0].path = argv[i + 1];
    if (std::strcmp(argv[i], "--before") == 0)
      players.insert(players.begin(), {"before", argv[i + 1], {}, {}});
  }
  if (players.size() == 1) players[0].name = "player";
  const auto folder = std::filesystem::temp_directory_path() /
                      ("picpuzzle-headless-frames-" + std::to_string(getpid()));
  for (int seed = 1; seed <= seeds; ++seed) {
    for (auto& p : players) {
      if (!play(p, seed, workers, folder)) return 1;
    }
  }
  std::filesystem::remove_all(folder);
  std::printf("workers: %s; goal: worst within 100x of the median\n", workers.c_str());
  for (const auto& p : players) summarize(p);
  return 0;
}
