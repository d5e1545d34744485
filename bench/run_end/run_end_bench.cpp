// Headless frames at a run's end: seeded autoplayed runs (--headless --autoplay 1 --seed 1..N
// --frame-stats), each player's launches alternated seed by seed when several are given (a
// before and an after, side by side in one run).
//
//   bench_run_end [--runs N] [--player PATH]...   (default: 20 runs of this build's player)
//
// The run ends in the frame that shows the results: it sends the run's "s_level_finish"
// event, saves the raised level and its stars. Seeded runs play alike in every build, so that
// frame is found once per seed, with the first player: the first --frames K whose events file
// holds the event makes frame K - 1 the run's end. For each launch it prints, as ratios:
// - the run-end frame's wall time (the next frame's interval: the wall time since that frame
//   began) over the run's median interval, and over the frame's own CPU time (how long it
//   waited on something, a disk say);
// - the worst CPU frame after the first two over the run's median CPU frame.
// Each figure is given as its median and its worst over the runs.

#include "launch.h"

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The autoplay notices a run's end at its next look at the game, at most its longest
// thinking pause (150 frames) after it.
constexpr int kNoticedWithin = 151;

struct Launch {
  double runEndToMedian = 0, runEndToCpu = 0, cpuRatio = 0;
};

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Plays `seed` into a fresh data folder in `work`, with `extra` options; false when it failed.
bool launch(const std::string& player, int seed, const std::filesystem::path& work,
            std::vector<std::string> extra, const std::filesystem::path& printed = "/dev/null") {
  std::filesystem::remove_all(work / "data");
  std::filesystem::create_directories(work / "data");
  std::vector<std::string> args{
      player,   "--headless",         "--autoplay", "1",
      "--seed", std::to_string(seed), "--data-dir", (work / "data").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const int out = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bench::LaunchSetting setting;
  setting.passFd = out;
  setting.asFd = 1;
  const bool ran = bench::launch(args, setting);
  ::close(out);
  return ran;
}

bool finishSent(const std::filesystem::path& work) {
  return readText(work / "data" / "analytics.jsonl").find("\"s_level_finish\"") !=
         std::string::npos;
}

// The index of the frame that ended the run of `seed`.
std::optional<int> runEndFrame(const std::string& player, int seed,
                               const std::filesystem::path& work) {
  const auto printed = work / "printed.txt";
  if (!launch(player, seed, work, {}, printed)) return std::nullopt;
  std::optional<int> noticed;
  std::istringstream lines(readText(printed));
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("frames")) noticed = j["frames"].get<int>();
  }
  if (!noticed) return std::nullopt;
  // The smallest frame count that sends the event.
  int lo = std::max(1, *noticed - kNoticedWithin), hi = *noticed + 2;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    launch(player, seed, work, {"--frames", std::to_string(mid)});
    if (finishSent(work)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo - 1;
}

std::optional<Launch> play(const std::string& player, int seed, int runEnd,
                           const std::filesystem::path& work) {
  const auto stats = work / "frames.json";
  if (!launch(player, seed, work, {"--frame-stats", stats.string()})) return std::nullopt;
  auto j = nlohmann::json::parse(readText(stats), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto& frames = j["frames"];
  const int count = int(frames.size());
  if (runEnd + 1 >= count) return std::nullopt;
  const double wall = frames[std::size_t(runEnd + 1)]["interval"].get<double>();
  Launch l;
  l.runEndToMedian = wall / j["interval"]["median"].get<double>();
  l.runEndToCpu = wall / frames[std::size_t(runEnd)]["cpu"].get<double>();
  double worstCpu = 0;
  for (int i = 2; i < count; ++i) {
    worstCpu = std::max(worstCpu, frames[std::size_t(i)]["cpu"].get<double>());
  }
  l.cpuRatio = worstCpu / j["cpu"]["median"].get<double>();
  return l;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[(v.size() - 1) / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  std::vector<std::string> players;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--player") == 0) players.push_back(argv[i + 1]);
  }
  if (players.empty()) players.push_back(PICPUZZLE_PLAYER);
  const auto work =
      std::filesystem::temp_directory_path() / ("bench_run_end-" + std::to_string(::getpid()));
  std::vector<std::vector<Launch>> results(players.size());
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::filesystem::remove_all(work);
    return 1;
  };
  for (int seed = 1; seed <= runs; ++seed) {
    const auto runEnd = runEndFrame(players[0], seed, work);
    if (!runEnd)
      return fail(players[0] + " --seed " + std::to_string(seed) + " did not end its run");
    for (std::size_t p = 0; p < players.size(); ++p) {
      auto l = play(players[p], seed, *runEnd, work);
      if (!l) return fail(players[p] + " --seed " + std::to_string(seed) + " did not play");
      results[p].push_back(*l);
    }
  }
  std::filesystem::remove_all(work);
  std::printf("%d seeded headless runs of each player; median (worst) over the runs\n", runs);
  for (std::size_t p = 0; p < players.size(); ++p) {
    auto figure = [&](double Launch::*field) {
      std::vector<double> v;
      for (const Launch& l : results[p]) v.push_back(l.*field);
      return std::to_string(median(v)).substr(0, 7) + "x (" +
             std::to_string(*std::max_element(v.begin(), v.end())).substr(0, 7) + "x)";
    };
    std::printf(
        "%s\n  run-end frame / median interval %s, / its own CPU %s\n"
        "  worst CPU frame after the first two / median CPU %s\n",
        players[p].c_str(), figure(&Launch::runEndToMedian).c_str(),
        figure(&Launch::runEndToCpu).c_str(), figure(&Launch::cpuRatio).c_str());
  }
  return 0;
}
