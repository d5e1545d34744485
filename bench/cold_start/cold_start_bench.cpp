// Cold start: the player from launch to its first drawn menu (one frame, then exit) against a
// program that only opens an SDL window of the same size, presents one cleared frame and
// exits. Both are launched as fresh processes and timed from launch to exit, on SDL's
// offscreen video driver unless SDL_VIDEODRIVER names another. Prints the ratio.
//
//   bench_cold_start                    the comparison
//   bench_cold_start --sdl-one-frame    the baseline program itself

#include "launch.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int sdlOneFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("one frame", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 23, 31, 255);
  SDL_RenderClear(renderer);
  // The pixels are really there before the frame counts as shown.
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

std::string self;

double sdlNs = 0, playerNs = 0;

void SdlWindowOneFrame(benchmark::State& state) {
  for (auto _ : state) {
    if (!bench::launch({self, "--sdl-one-frame"})) state.SkipWithError("the SDL program failed");
  }
}

void PlayerFirstMenu(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "picpuzzle-cold-start";
  for (auto _ : state) {
    if (!bench::launch({PICPUZZLE_PLAYER, "--frames", "1", "--data-dir", data.string()})) {
      state.SkipWithError("the player failed");
    }
  }
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(SdlWindowOneFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PlayerFirstMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc > 1 && std::strcmp(argv[1], "--sdl-one-frame") == 0) return sdlOneFrame();
  self = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.run_name.function_name == "SdlWindowOneFrame") sdlNs = r.GetAdjustedRealTime();
        if (r.run_name.function_name == "PlayerFirstMenu") playerNs = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (sdlNs > 0) {
    std::printf(
        "cold start to the first drawn menu / an SDL window presenting one frame: %.2fx "
        "(goal: within 2x)\n",
        playerNs / sdlNs);
  }
  return 0;
}
