// Listing a canvas of images for drawing: 10,000 images against 1,000 (goal: within 10.5x,
// linear), and images 8 levels below their canvas against 2 (goal: the same cost per image,
// within 1.2x): a picture's corners are read from its kept world transform, not worked out
// up its parent chain.

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "median_reporter.h"
#include "testing/harness.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

// A canvas with `images` 20 x 20 images spread over the screen, each `depth` levels below the
// canvas: groups of 100 share a chain of depth - 1 containers.
void list(benchmark::State& state, int images, int depth) {
  engine::testing::Harness h;
  auto& canvas = h.scene().createObject("Canvas");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  engine::Transform* parent = nullptr;
  for (int i = 0; i < images; ++i) {
    if (i % 100 == 0) {
      parent = &canvas.transform();
      for (int level = 1; level < depth; ++level) {
        auto& box = h.scene().createObject("Box", parent);
        box.addComponent<engine::RectTransform>().setSizeDelta({1080, 1920});
        box.transform().setLocalPosition({float(level % 3), float(level % 2), 0});
        parent = &box.transform();
      }
    }
    auto& go = h.scene().createObject("Image", parent);
    go.addComponent<engine::RectTransform>().setSizeDelta({20, 20});
    go.transform().setPosition({float(i * 37 % 1080), float(i * 53 % 1920), 0});
    go.addComponent<engine::Image>();
  }
  h.step();
  for (auto _ : state) {
    const auto& drawn = h.engine().drawList();
    if (drawn.items.size() != std::size_t(images)) state.SkipWithError("images went missing");
    benchmark::DoNotOptimize(drawn);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  struct Case {
    const char* name;
    int images, depth;
  };
  for (const Case& c : {Case{"Images1000Depth2", 1000, 2}, Case{"Images10000Depth2", 10000, 2},
                        Case{"Images1000Depth8", 1000, 8}, Case{"Images10000Depth8", 10000, 8}}) {
    benchmark::RegisterBenchmark(c.name, list, c.images, c.depth)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (auto r = reporter.ratio("Images10000Depth2", "Images1000Depth2")) {
    fmt::print("listing 10,000 images / 1,000 (depth 2) = {:.2f}x (goal: within 10.5x)\n", *r);
  }
  if (auto r = reporter.ratio("Images10000Depth8", "Images10000Depth2")) {
    fmt::print("10,000 images, depth 8 / depth 2 = {:.2f}x (goal: within 1.2x)\n", *r);
  }
  return 0;
}
