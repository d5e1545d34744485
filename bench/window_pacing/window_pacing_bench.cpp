// Frame pacing in a window: the player autoplaying against a plain SDL program that presents
// as many frames of the same shape (a full-screen picture scaled into the window, sprites
// blended over it) with the player's own pacing, on the same display, one after the other.
// What the plain program shows is what the display and its presenting path allow; the
// player's worst interval over its median is set beside the plain program's.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_window_pacing [--repetitions R] [--runs N]
//       [--player PATH]                         another build of the player (a before and after)
//   bench_window_pacing --plain-sdl FRAMES FILE     the plain program itself
//
// Intervals are the wall time between frame starts, as the player's --frame-stats writes
// them; "after 1 s" leaves out the frames of the first second.

#include "launch.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The player's window: half the design screen, fitted into 90 % of the display.
SDL_Point windowSize() {
  float w = 540, h = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float fit = std::min({1.0f, 0.9f * float(usable.w) / w, 0.9f * float(usable.h) / h});
    w *= fit;
    h *= fit;
  }
  return {int(w), int(h)};
}

SDL_Texture* picture(SDL_Renderer* renderer, int width, int height, bool round) {
  std::vector<Uint32> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = float(x) / float(width) - 0.5f, dy = float(y) / float(height) - 0.5f;
      const Uint32 alpha = round && dx * dx + dy * dy > 0.25f ? 0 : 255;
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          alpha << 24 | Uint32(x * 255 / width) << 16 | Uint32(y * 255 / height) << 8 | 128;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

int plainSdl(int frames, const char* file) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const SDL_Point size = windowSize();
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return 1;
  SDL_Texture* background = picture(renderer, 1080, 1920, false);
  SDL_Texture* sprite = picture(renderer, 256, 256, true);
  const float scale = std::min(float(size.x) / 1080, float(size.y) / 1920);

  nlohmann::json out = {{"frames", nlohmann::json::array()}};
  auto last = Clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    const auto begin = Clock::now();
    out["frames"].push_back(
        {{"interval",
          frame ? std::chrono::duration<double, std::milli>(begin - last).count() : 0}});
    last = begin;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 23, 31, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect screen{0, 0, 1080 * scale, 1920 * scale};
    SDL_RenderCopyF(renderer, background, nullptr, &screen);
    // Twenty sprites a frame, drifting, as a picture in play shows them.
    for (int i = 0; i < 20; ++i) {
      const float x = float((i % 4) * 260 + (frame % 60)), y = float((i / 4) * 300 + 300);
      const SDL_FRect at{x * scale, y * scale, 240 * scale, 240 * scale};
      SDL_RenderCopyF(renderer, sprite, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    const auto spent = Clock::now() - begin;
    const auto budget = std::chrono::duration<double>(kFrameSeconds);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  SDL_Quit();
  std::ofstream(file) << out.dump();
  return 0;
}

struct Summary {
  double median = 0, p99 = 0, max = 0;
  double ratio() const { return median > 0 ? max / median : 0; }
};

Summary summarize(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto rank = [&](double p) {
    const auto r = static_cast<std::size_t>(std::ceil(p * double(v.size())));
    return v[std::clamp<std::size_t>(r, 1, v.size()) - 1];
  };
  return {rank(0.5), rank(0.99), v.back()};
}

struct Figures {
  int frames = 0;
  Summary all, afterFirstSecond;
};

// The intervals of a frame-stats file, the first frame's (always 0) left out.
Figures read(const std::filesystem::path& file) {
  std::ifstream in(file);
  const auto json = nlohmann::json::parse(in, nullptr, false);
  Figures f;
  if (!json.is_object() || !json["frames"].is_array()) return f;
  std::vector<double> all, late;
  double at = 0;
  for (const auto& frame : json["frames"]) {
    const double interval = frame.value("interval", 0.0);
    at += interval;
    if (f.frames++ == 0) continue;
    all.push_back(interval);
    if (at > 1000) late.push_back(interval);
  }
  f.all = summarize(all);
  f.afterFirstSecond = summarize(late);
  return f;
}

void print(const char* who, const Figures& f) {
  std::printf(
      "  %-10s %5d frames  median %5.2f  p99 %6.2f  worst %6.2f ms  worst/median %5.2fx"
      "  (after 1 s: worst %6.2f, %5.2fx)\n",
      who, f.frames, f.all.median, f.all.p99, f.all.max, f.all.ratio(), f.afterFirstSecond.max,
      f.afterFirstSecond.ratio());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--plain-sdl") == 0) {
    return plainSdl(std::atoi(argv[2]), argv[3]);
  }
  int repetitions = 3, runs = 3;
  std::string playerPath = PICPUZZLE_PLAYER;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--repetitions") == 0) repetitions = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--player") == 0) playerPath = argv[i + 1];
  }
  repetitions = std::max(repetitions, 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const auto folder = std::filesystem::temp_directory_path() / "picpuzzle-window-pacing";
  std::vector<double> playerRatios, plainRatios;
  for (int r = 0; r < repetitions; ++r) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto playerStats = folder / "player.json", plainStats = folder / "plain.json";
    if (!bench::launch({playerPath, "--autoplay", std::to_string(runs), "--seed", "5",
                        "--frame-stats", playerStats.string(), "--data-dir",
                        (folder / "data").string()})) {
      std::fprintf(stderr, "the player failed (is there a display?)\n");
      return 1;
    }
    const Figures player = read(playerStats);
    if (!bench::launch({self, "--plain-sdl", std::to_string(player.frames), plainStats.string()})) {
      std::fprintf(stderr, "the plain SDL program failed\n");
      return 1;
    }
    const Figures plain = read(plainStats);
    std::printf("repetition %d\n", r + 1);
    print("player", player);
    print("plain SDL", plain);
    playerRatios.push_back(player.all.ratio());
    plainRatios.push_back(plain.all.ratio());
  }
  std::filesystem::remove_all(folder);
  std::sort(playerRatios.begin(), playerRatios.end());
  std::sort(plainRatios.begin(), plainRatios.end());
  std::printf(
      "worst/median interval, median of %d: player %.2fx (%.2f-%.2f), plain SDL %.2fx "
      "(%.2f-%.2f) (goal: player within 2x)\n",
      repetitions, playerRatios[playerRatios.size() / 2], playerRatios.front(), playerRatios.back(),
      plainRatios[plainRatios.size() / 2], plainRatios.front(), plainRatios.back());
  return 0;
}
