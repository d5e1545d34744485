// Frames of the real game scene, headless: the main menu standing, and a picture in play
// (the "Find 10" picture of level 1, opened through its buttons), each against a plain loop of
// as many virtual calls as the scene has components, the least a frame could cost. Prints the
// ratios.

#include "app/screen_targets.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene_file.h"
#include "game/game_types.h"
#include "plain_calls.h"
#include "testing/harness.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

std::unique_ptr<engine::testing::Harness> openGame() {
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  auto h = std::make_unique<engine::testing::Harness>(o);
  engine::platform::setStreamingAssetsPath(PICPUZZLE_BUILD_STREAMING);
  registerGameTypes();
  if (!engine::loadScene(h->scene(), "Scenes/game")) return nullptr;
  h->step();
  return h;
}

bool press(engine::testing::Harness& h, const char* method, std::optional<int> arg = {}) {
  engine::Button* b = app::buttonBoundTo(h.scene(), method, arg);
  if (!b) return false;
  auto at = app::screenPointOf(b->gameObject());
  if (!at) return false;
  h.tap(*at);
  h.step();
  return true;
}

std::size_t componentCount(engine::Scene& scene) {
  std::size_t n = 0;
  scene.forEachActive([&](engine::GameObject& go) { n += go.components().size(); });
  return n;
}

double frameNs[2] = {0, 0}, plainNs[2] = {0, 0};
std::size_t components[2] = {0, 0};

void GameFrame(benchmark::State& state) {
  const int playing = int(state.range(0));
  auto h = openGame();
  if (!h || (playing && (!press(*h, "Click_CT") || !press(*h, "Click_LoadLevel", 1)))) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  h->step(30);  // the picture has opened and settled
  components[playing] = componentCount(h->scene());
  for (auto _ : state) h->engine().frame(1.0f / 60.0f);
}

void PlainCallsOfTheScene(benchmark::State& state) {
  const int playing = int(state.range(0));
  auto items = makePlainObjects(int(components[playing]));
  for (auto _ : state) {
    for (auto& p : items) p->tick();
  }
}

}  // namespace

// A picture stays in play for 60 s; 1,200 frames stay within it.
BENCHMARK(GameFrame)->ArgName("playing")->Arg(0)->Arg(1)->Iterations(1200)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(PlainCallsOfTheScene)->ArgName("playing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        const int playing = r.run_name.args == "playing:1" ? 1 : 0;
        if (r.run_name.function_name == "GameFrame") frameNs[playing] = r.GetAdjustedRealTime();
        if (r.run_name.function_name == "PlainCallsOfTheScene") {
          plainNs[playing] = r.GetAdjustedRealTime();
        }
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* names[2] = {"the menu", "a picture in play"};
  for (int i = 0; i < 2; ++i) {
    if (plainNs[i] > 0) {
      std::printf("frame of %s (%zu components) / as many plain virtual calls: %.1fx\n", names[i],
                  components[i], frameNs[i] / plainNs[i]);
    }
  }
  return 0;
}
