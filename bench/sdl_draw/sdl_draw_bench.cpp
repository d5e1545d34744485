// The SDL backend presenting a scene of 500 sprite quads cut from one atlas, against SDL's
// bare clear-and-present of the same window. Prints the ratio. Runs on SDL's offscreen video
// driver unless SDL_VIDEODRIVER names another.

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/log.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQuads = 500;
constexpr int kAtlasCells = 4;  // 4 x 4 sprites
constexpr int kCellSize = 64;

// One picture holding 16 sprites of different colours with soft (translucent) edges.
std::shared_ptr<const engine::Sprite::Pixels> atlas() {
  auto p = std::make_shared<engine::Sprite::Pixels>();
  p->width = p->height = kAtlasCells * kCellSize;
  p->rgba.resize(std::size_t(p->width) * std::size_t(p->height) * 4);
  for (int y = 0; y < p->height; ++y) {
    for (int x = 0; x < p->width; ++x) {
      const int cell = (y / kCellSize) * kAtlasCells + x / kCellSize;
      const int edge = std::min({x % kCellSize, y % kCellSize, kCellSize - 1 - x % kCellSize,
                                 kCellSize - 1 - y % kCellSize});
      auto* px = &p->rgba[(std::size_t(y) * std::size_t(p->width) + std::size_t(x)) * 4];
      px[0] = static_cast<std::uint8_t>(40 + cell * 13);
      px[1] = static_cast<std::uint8_t>(200 - cell * 9);
      px[2] = static_cast<std::uint8_t>(90 + cell * 7);
      px[3] = static_cast<std::uint8_t>(std::min(255, edge * 32));
    }
  }
  return p;
}

// Sprites scattered over the design screen, upright (as most of a board is) or each turned
// in the screen's plane (which SDL's software renderer cannot draw as plain copies).
engine::DrawList scene(bool turned) {
  auto pixels = atlas();
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  for (int i = 0; i < kAtlasCells * kAtlasCells; ++i) {
    sprites.push_back(std::make_shared<engine::Sprite>(
        "cell", "", pixels,
        engine::Sprite::Region{(i % kAtlasCells) * kCellSize, (i / kAtlasCells) * kCellSize,
                               kCellSize, kCellSize}));
  }
  engine::DrawList frame;
  frame.clearColor = {0.1f, 0.1f, 0.15f, 1};
  std::uint32_t seed = 12345;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24) * range;
  };
  for (int i = 0; i < kQuads; ++i) {
    engine::DrawItem item;
    item.quad.sprite = sprites[std::size_t(i) % sprites.size()];
    const float cx = next(1080), cy = next(1920), half = 40 + next(40);
    const float turn = turned ? next(3.14159f) : 0;
    const float c = std::cos(turn) * half, s = std::sin(turn) * half;
    item.quad.corners[0] = {cx - c + s, cy - s - c};
    item.quad.corners[1] = {cx + c + s, cy + s - c};
    item.quad.corners[2] = {cx + c - s, cy + s + c};
    item.quad.corners[3] = {cx - c - s, cy - s + c};
    item.quad.color = {1, 1, 1, 0.9f};
    frame.items.push_back(std::move(item));
  }
  return frame;
}

std::unique_ptr<engine::SdlBackend> openBackend() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return std::make_unique<engine::SdlBackend>(engine::SdlBackend::Options{540, 960});
}

// The backend's own renderer, found through its window: the backend shows no SDL types.
SDL_Renderer* backendRenderer() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetRenderer(window);
  }
  return nullptr;
}

double bareNs = 0, uprightNs = 0, turnedNs = 0;
std::string rendererName = "?";

void BareClearAndPresent(benchmark::State& state) {
  auto backend = openBackend();
  SDL_Renderer* renderer = backendRenderer();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
    state.SkipWithError("the backend's renderer was not found");
    return;
  }
  rendererName = info.name;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 25, 25, 38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
}

void PresentSpriteScene(benchmark::State& state) {
  auto backend = openBackend();
  const engine::DrawList frame = scene(state.range(0) != 0);
  backend->present(frame);  // the atlas texture is made once, before timing
  for (auto _ : state) backend->present(frame);
}

}  // namespace

BENCHMARK(BareClearAndPresent)->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentSpriteScene)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  engine::log::setStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.run_name.function_name == "BareClearAndPresent") bareNs = r.GetAdjustedRealTime();
        if (r.run_name.function_name == "PresentSpriteScene") {
          (r.run_name.args == "turned:0" ? uprightNs : turnedNs) = r.GetAdjustedRealTime();
        }
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (bareNs > 0) {
    std::printf(
        "present of %d upright sprite quads / bare clear and present (%s renderer): %.2fx\n",
        kQuads, rendererName.c_str(), uprightNs / bareNs);
    std::printf("present of %d turned sprite quads / bare clear and present (%s renderer): %.2fx\n",
                kQuads, rendererName.c_str(), turnedNs / bareNs);
  }
  return 0;
}
