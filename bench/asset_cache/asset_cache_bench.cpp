// What loading one asset costs with 100 and with 10,000 assets cached, out of a bundle and out
// of the resource store: the cache's bookkeeping must not grow with what it holds (goal: the
// cost per asset at 10,000 within 1.3x of the cost at 100, for both).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bundle_build.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "median_reporter.h"

namespace {

constexpr int kFew = 100, kMany = 10000;
constexpr std::size_t kAssetSize = 256;

// A store folder and a bundle of `count` small text assets.
struct Assets {
  std::filesystem::path store;
  std::vector<std::string> paths;  // the store's
  std::vector<std::string> names;  // the bundle's
  std::vector<std::uint8_t> bundle;
};

struct Fixture {
  std::filesystem::path root;
  Assets few, many;

  Fixture() {
    engine::log::setStderrEnabled(false);
    root = std::filesystem::temp_directory_path() /
           ("picpuzzle-cache-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    make(few, kFew, "few");
    make(many, kMany, "many");
  }
  ~Fixture() { std::filesystem::remove_all(root); }

  void make(Assets& a, int count, const std::string& name) {
    a.store = root / name;
    const std::string bytes(kAssetSize, 'x');
    for (int i = 0; i < count; ++i) {
      const auto path = fmt::format("Texts/text_{:05}", i);
      auto file = a.store / (path + ".txt");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << bytes;
      a.paths.push_back(path);
      a.names.push_back(path + ".txt");
    }
    bundletool::build(
        {a.store, root / "out", root / "out" / "config.txt", {}, {{name, "Texts", {}}}});
    a.bundle = *engine::files::readAll(root / "out" / name);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Every asset loaded once and held, as a level holds what it shows.
void storeLoads(benchmark::State& state, const Assets& a) {
  std::vector<std::shared_ptr<const engine::TextAsset>> held;
  held.reserve(a.paths.size());
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<engine::Resources>(std::vector{a.store});
    state.ResumeTiming();
    for (const auto& path : a.paths) held.push_back(store->load<engine::TextAsset>(path));
    state.PauseTiming();
    held.clear();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(a.paths.size()));
}

void bundleLoads(benchmark::State& state, const Assets& a) {
  std::vector<std::shared_ptr<const engine::TextAsset>> held;
  held.reserve(a.paths.size());
  for (auto _ : state) {
    state.PauseTiming();
    auto bundle = engine::AssetBundle::fromBytes(a.bundle, "bench");
    state.ResumeTiming();
    for (const auto& name : a.names) held.push_back(bundle->loadAsset<engine::TextAsset>(name));
    state.PauseTiming();
    if (held.back() == nullptr) state.SkipWithError("an asset went missing");
    held.clear();
    bundle.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(a.paths.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto& f = fixture();
  // Medians of five runs, alternating sizes: one slow run on a busy machine does not decide.
  for (auto* b : {
           benchmark::RegisterBenchmark("StoreFew", storeLoads, f.few),
           benchmark::RegisterBenchmark("StoreMany", storeLoads, f.many),
           benchmark::RegisterBenchmark("BundleFew", bundleLoads, f.few),
           benchmark::RegisterBenchmark("BundleMany", bundleLoads, f.many),
       }) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* what : {"Store", "Bundle"}) {
    if (auto r = reporter.ratio(std::string(what) + "Many", std::string(what) + "Few")) {
      const double perAsset = *r * kFew / kMany;
      fmt::print("{}: per asset, {} cached / {} cached = {:.2f}x (goal: within 1.3x)\n", what,
                 kMany, kFew, perAsset);
    }
  }
  return 0;
}
