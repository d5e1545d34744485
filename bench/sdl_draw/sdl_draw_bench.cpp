// The SDL backend presenting a scene of 500 sprite quads cut from one atlas, against SDL
// drawing the same quads itself (plain copies for upright ones, turned copies for turned ones)
// in the same window; and the same upright sprites under 60 labels (and the labels alone),
// against SDL drawing the sprites and the labels' pictures from one texture of labels itself. Every
// frame of both ends with a one-pixel readback, so both are timed until the pixels are there, not
// only until the commands are queued. Prints the ratios. Runs on SDL's offscreen video driver
// unless SDL_VIDEODRIVER names another.

#include "backends/sdl/font_library.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/text_segments.h"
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
constexpr int kLabels = 60;
constexpr int kLabelFontSize = 40;  // design pixels
constexpr int kAtlasCells = 4;      // 4 x 4 sprites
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

// The labels of a screen: scores, counters and names, each in a box of the design screen
// (6 columns of 10 rows), over the sprites.
std::string labelText(int i) {
  static const char* const kWords[] = {"Score", "Level", "Time", "Hints", "Found", "Best"};
  return std::string(kWords[i % 6]) + " " + std::to_string(i * 7 % 100);
}

engine::DrawItem labelAt(int i) {
  engine::DrawItem item;
  item.kind = engine::DrawItem::Kind::Text;
  item.text.text = labelText(i);
  item.text.fontSize = kLabelFontSize;
  item.text.color = {1, 1, 0.8f, 1};
  item.text.width = 170;
  item.text.height = 60;
  const float x = 10 + float(i % 6) * 178, y = 100 + float(i / 6) * 180;
  item.text.corners[0] = {x, y};
  item.text.corners[1] = {x + 170, y};
  item.text.corners[2] = {x + 170, y + 60};
  item.text.corners[3] = {x, y + 60};
  return item;
}

// The labels over the upright sprites, or alone (which shows what the labels cost).
engine::DrawList labelledScene(bool sprites) {
  engine::DrawList frame = sprites ? scene(false) : engine::DrawList{};
  for (int i = 0; i < kLabels; ++i) frame.items.push_back(labelAt(i));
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

// Waits for the frame's pixels: reading one back makes the renderer finish drawing.
void readOnePixel(SDL_Renderer* renderer) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

double sdlNs[2] = {0, 0}, oursNs[2] = {0, 0};
double sdlLabelledNs[2] = {0, 0}, oursLabelledNs[2] = {0, 0};  // without, with sprites
std::string rendererName = "?";

// The scene's atlas as a texture of its own on the backend's renderer (whose name the report
// gives), for SDL to draw from itself; null, the benchmark skipped, without a renderer.
SDL_Texture* baselineAtlas(benchmark::State& state, const engine::DrawList& frame) {
  SDL_Renderer* renderer = backendRenderer();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
    state.SkipWithError("the backend's renderer was not found");
    return nullptr;
  }
  rendererName = info.name;
  const auto& pixels = *frame.items.front().quad.sprite->texture();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// SDL drawing the scene's quads itself from one atlas texture, scaled to the window as the
// backend scales the design screen: upright quads as copies, turned ones as turned copies.
void SdlDrawsTheQuads(benchmark::State& state) {
  auto backend = openBackend();
  const bool turned = state.range(0) != 0;
  const engine::DrawList frame = scene(turned);
  SDL_Texture* texture = baselineAtlas(state, frame);
  if (!texture) return;
  SDL_Renderer* renderer = backendRenderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const float scale = std::min(float(w) / 1080.0f, float(h) / 1920.0f);
  struct Copy {
    SDL_Rect source;
    SDL_FRect target;
    double degrees;
  };
  std::vector<Copy> copies;
  for (const auto& item : frame.items) {
    const auto& q = item.quad;
    const auto r = q.sprite->region();
    const float cx = (q.corners[0].x + q.corners[2].x) / 2,
                cy = (q.corners[0].y + q.corners[2].y) / 2;
    const float dx = q.corners[1].x - q.corners[0].x, dy = q.corners[1].y - q.corners[0].y;
    const float side = std::sqrt(dx * dx + dy * dy) * scale;
    copies.push_back({{r.x, r.y, r.width, r.height},
                      {cx * scale - side / 2, cy * scale - side / 2, side, side},
                      std::atan2(dy, dx) * 180.0 / 3.14159265});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 25, 25, 38, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureAlphaMod(texture, 230);
    for (const auto& c : copies) {
      if (turned) {
        SDL_RenderCopyExF(renderer, texture, &c.source, &c.target, c.degrees, nullptr,
                          SDL_FLIP_NONE);
      } else {
        SDL_RenderCopyF(renderer, texture, &c.source, &c.target);
      }
    }
    SDL_RenderPresent(renderer);
    readOnePixel(renderer);
  }
  SDL_DestroyTexture(texture);
}

// One texture holding every label's picture (white ink, tinted when drawn), and the quad of
// each label centred in its box on the window.
struct LabelSheet {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

LabelSheet labelSheet(SDL_Renderer* renderer, float scale) {
  engine::sdl::FontLibrary fonts;
  const int pixelSize = int(std::lround(kLabelFontSize * scale));
  constexpr int kSheet = 512;
  engine::sdl::SurfacePtr sheet(
      SDL_CreateRGBSurfaceWithFormat(0, kSheet, kSheet, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
  LabelSheet out;
  int x = 0, y = 0, rowHeight = 0;
  for (int i = 0; i < kLabels; ++i) {
    const std::string text = labelText(i);
    const auto ids = fonts.chooseFonts(engine::sdl::segmentText(text), false, pixelSize);
    TTF_Font* font = fonts.font(ids.front(), pixelSize);
    engine::sdl::SurfacePtr ink(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
    if (!ink) continue;
    if (x + ink->w > kSheet) {
      x = 0;
      y += rowHeight + 2;
      rowHeight = 0;
    }
    SDL_Rect at{x, y, ink->w, ink->h};
    SDL_SetSurfaceBlendMode(ink.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(ink.get(), nullptr, sheet.get(), &at);
    const auto box = labelAt(i).text;
    const float cx = (box.corners[0].x + box.corners[1].x) / 2 * scale;
    const float cy = (1920 - (box.corners[0].y + box.corners[3].y) / 2) * scale;
    const float left = cx - float(ink->w) / 2, top = cy - float(ink->h) / 2;
    const SDL_Color tint{255, 255, 204, 255};
    const float u0 = float(x) / kSheet, v0 = float(y) / kSheet;
    const float u1 = float(x + ink->w) / kSheet, v1 = float(y + ink->h) / kSheet;
    const int first = int(out.vertices.size());
    out.vertices.push_back({{left, top + float(ink->h)}, tint, {u0, v1}});
    out.vertices.push_back({{left + float(ink->w), top + float(ink->h)}, tint, {u1, v1}});
    out.vertices.push_back({{left + float(ink->w), top}, tint, {u1, v0}});
    out.vertices.push_back({{left, top}, tint, {u0, v0}});
    for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(first + k);
    x += ink->w + 2;
    rowHeight = std::max(rowHeight, ink->h);
  }
  out.texture = SDL_CreateTextureFromSurface(renderer, sheet.get());
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
  return out;
}

// SDL drawing the upright sprites as copies from their atlas, then every label's quad from
// one texture of labels in one call.
void SdlDrawsSpritesAndLabels(benchmark::State& state) {
  auto backend = openBackend();
  const engine::DrawList frame = scene(false);
  SDL_Texture* texture = baselineAtlas(state, frame);
  if (!texture) return;
  SDL_Renderer* renderer = backendRenderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const float scale = std::min(float(w) / 1080.0f, float(h) / 1920.0f);
  std::vector<std::pair<SDL_Rect, SDL_FRect>> copies;
  for (const auto& item : frame.items) {
    const auto& q = item.quad;
    const auto r = q.sprite->region();
    const float side = (q.corners[1].x - q.corners[0].x) * scale;
    const float cx = (q.corners[0].x + q.corners[2].x) / 2 * scale,
                cy = (1920 - (q.corners[0].y + q.corners[2].y) / 2) * scale;
    copies.push_back({{r.x, r.y, r.width, r.height}, {cx - side / 2, cy - side / 2, side, side}});
  }
  if (state.range(0) == 0) copies.clear();
  const LabelSheet labels = labelSheet(renderer, scale);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 25, 25, 38, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureAlphaMod(texture, 230);
    for (const auto& [source, target] : copies)
      SDL_RenderCopyF(renderer, texture, &source, &target);
    SDL_RenderGeometry(renderer, labels.texture, labels.vertices.data(),
                       int(labels.vertices.size()), labels.indices.data(),
                       int(labels.indices.size()));
    SDL_RenderPresent(renderer);
    readOnePixel(renderer);
  }
  SDL_DestroyTexture(labels.texture);
  SDL_DestroyTexture(texture);
}

void PresentSpritesAndLabels(benchmark::State& state) {
  auto backend = openBackend();
  SDL_Renderer* renderer = backendRenderer();
  const engine::DrawList frame = labelledScene(state.range(0) != 0);
  backend->present(frame);  // textures and text pictures are made once, before timing
  for (auto _ : state) {
    backend->present(frame);
    readOnePixel(renderer);
  }
}

void PresentSpriteScene(benchmark::State& state) {
  auto backend = openBackend();
  SDL_Renderer* renderer = backendRenderer();
  const engine::DrawList frame = scene(state.range(0) != 0);
  backend->present(frame);  // the atlas texture is made once, before timing
  for (auto _ : state) {
    backend->present(frame);
    readOnePixel(renderer);
  }
}

}  // namespace

BENCHMARK(SdlDrawsTheQuads)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentSpriteScene)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlDrawsSpritesAndLabels)
    ->ArgName("sprites")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentSpritesAndLabels)
    ->ArgName("sprites")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  engine::log::setStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        const int turned = r.run_name.args == "turned:1" ? 1 : 0;
        if (r.run_name.function_name == "SdlDrawsTheQuads") sdlNs[turned] = r.GetAdjustedRealTime();
        if (r.run_name.function_name == "PresentSpriteScene") {
          oursNs[turned] = r.GetAdjustedRealTime();
        }
        const int sprites = r.run_name.args == "sprites:1" ? 1 : 0;
        if (r.run_name.function_name == "SdlDrawsSpritesAndLabels") {
          sdlLabelledNs[sprites] = r.GetAdjustedRealTime();
        }
        if (r.run_name.function_name == "PresentSpritesAndLabels") {
          oursLabelledNs[sprites] = r.GetAdjustedRealTime();
        }
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (sdlNs[0] > 0 && sdlNs[1] > 0) {
    std::printf(
        "present of %d upright sprite quads / SDL copying them (%s renderer): %.2fx "
        "(goal: within 1.1x)\n",
        kQuads, rendererName.c_str(), oursNs[0] / sdlNs[0]);
    std::printf(
        "present of %d turned sprite quads / SDL copying them turned (%s renderer): %.2fx\n",
        kQuads, rendererName.c_str(), oursNs[1] / sdlNs[1]);
  }
  if (sdlLabelledNs[0] > 0 && sdlLabelledNs[1] > 0) {
    std::printf(
        "present of %d upright sprite quads and %d labels / SDL drawing them from one texture "
        "of labels (%s renderer): %.2fx\n",
        kQuads, kLabels, rendererName.c_str(), oursLabelledNs[1] / sdlLabelledNs[1]);
    std::printf(
        "present of %d labels alone / SDL drawing them from one texture of labels (%s "
        "renderer): %.2fx\n",
        kLabels, rendererName.c_str(), oursLabelledNs[0] / sdlLabelledNs[0]);
  }
  return 0;
}
