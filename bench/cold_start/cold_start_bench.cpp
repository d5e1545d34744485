// Cold start: the player from launch to its first drawn menu against a plain SDL program that
// opens the same window (the player's first-window size, flags and renderer), clears it and
// presents one frame. Both are launched as fresh processes, one after the other in every round,
// with a probe preloaded into each (first_present_probe.cpp) that reads one pixel back at each
// present and reports when it returned. Timed: launch to the first presented frame, the last
// present of the run (the player runs one frame; a frame it shows first to ready the window
// does not count), which is the goal, and launch to exit. SDL's
// offscreen video driver unless SDL_VIDEODRIVER names another; the audio driver is the
// machine's own, as a player's launch finds it. Prints the medians and the ratios' spread.
//
//   bench_cold_start                    the comparison
//   bench_cold_start --player PATH      the same with another build of the player (a build
//                                       tree's bin/picpuzzle, its assets beside it)
//   bench_cold_start --sdl-one-frame    the baseline program itself

#include "backends/sdl/first_window.h"
#include "launch.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

int sdlOneFrame() {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const auto size = engine::sdl::firstWindowSize(1080, 1920);
  SDL_Window* window = SDL_CreateWindow("one frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, engine::sdl::kWindowFlags);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, engine::sdl::kRendererFlags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 23, 31, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

std::string self, playerProgram = PICPUZZLE_PLAYER;

struct Launch {
  double firstPresentMs = 0, exitMs = 0;
};

std::int64_t nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Launches the program with the probe and waits for it; nothing when it failed or never
// presented a frame.
std::optional<Launch> launch(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  bench::LaunchSetting setting{{}, pipeFds[1], 3};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) setting.environment.emplace_back(*e);
  }
  setting.environment.push_back(std::string("LD_PRELOAD=") + PICPUZZLE_FIRST_PRESENT_PROBE);
  setting.environment.push_back("PICPUZZLE_FIRST_PRESENT_FD=" + std::to_string(setting.asFd));

  const std::int64_t start = nowNs();
  const bool succeeded = bench::launch(args, setting);
  const std::int64_t end = nowNs();
  close(pipeFds[1]);
  // The last present of the run is its frame.
  std::int64_t presented = 0;
  bool reported = false;
  for (std::int64_t at = 0; read(pipeFds[0], &at, sizeof at) == sizeof at;) {
    presented = at;
    reported = true;
  }
  close(pipeFds[0]);
  if (!succeeded || !reported) return std::nullopt;
  return Launch{double(presented - start) / 1e6, double(end - start) / 1e6};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  std::vector<double> sdlFirst, playerFirst, sdlExit, playerExit, firstRatios, exitRatios;
};
Figures figures;

// One round: the baseline and the player, in turn (which goes first alternates).
void ColdStart(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "picpuzzle-cold-start";
  int round = 0;
  for (auto _ : state) {
    std::optional<Launch> sdl, player;
    const std::vector<std::string> baseline{self, "--sdl-one-frame"};
    const std::vector<std::string> game{playerProgram, "--frames", "1", "--data-dir",
                                        data.string()};
    if (round++ % 2 == 0) {
      sdl = launch(baseline);
      player = launch(game);
    } else {
      player = launch(game);
      sdl = launch(baseline);
    }
    if (!sdl || !player) {
      state.SkipWithError(!sdl ? "the SDL program failed" : "the player failed");
      break;
    }
    figures.sdlFirst.push_back(sdl->firstPresentMs);
    figures.playerFirst.push_back(player->firstPresentMs);
    figures.sdlExit.push_back(sdl->exitMs);
    figures.playerExit.push_back(player->exitMs);
    figures.firstRatios.push_back(player->firstPresentMs / sdl->firstPresentMs);
    figures.exitRatios.push_back(player->exitMs / sdl->exitMs);
  }
  std::filesystem::remove_all(data);
  state.counters["player_first_ms"] = median(figures.playerFirst);
  state.counters["sdl_first_ms"] = median(figures.sdlFirst);
}

void printRatios(const char* what, const std::vector<double>& ratios) {
  if (ratios.empty()) return;
  std::printf("%s: median %.2fx (%.2f-%.2fx over %zu rounds)\n", what, median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), ratios.size());
}

}  // namespace

BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (argc > 1 && std::strcmp(argv[1], "--sdl-one-frame") == 0) return sdlOneFrame();
  self = std::filesystem::canonical("/proc/self/exe").string();
  if (argc > 2 && std::strcmp(argv[1], "--player") == 0) {
    playerProgram = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (figures.firstRatios.empty()) return 1;
  std::printf("launch to the first presented frame: player %.1f ms, SDL window %.1f ms (medians)\n",
              median(figures.playerFirst), median(figures.sdlFirst));
  std::printf("launch to exit: player %.1f ms, SDL window %.1f ms (medians)\n",
              median(figures.playerExit), median(figures.sdlExit));
  printRatios(
      "cold start to the first drawn menu / an SDL window presenting one frame (goal: "
      "within 2x)",
      figures.firstRatios);
  printRatios("launch to exit after that frame / the SDL window's", figures.exitRatios);
  return 0;
}
