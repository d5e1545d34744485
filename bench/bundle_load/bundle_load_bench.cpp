// Loading 1,000 small assets out of a bundle against reading the same bytes from 1,000 plain
// files (goal: within 1.5x), and opening a 50 MB bundle against reading its entries (goal:
// opening reads the index, not the entries, so it costs a small part of that).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bundle_build.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "median_reporter.h"

namespace {

// The small assets come to 1,000 x 512 = 512,000 bytes, the total BM_BundleAssets checks after
// each pass.
constexpr int kSmallAssets = 1000;
constexpr std::size_t kSmallSize = 512;
// 50 entries of 1,048,576 bytes make 52,428,800 bytes, the "50 MB" of the large bundle.
constexpr int kLargeEntries = 50;
constexpr std::size_t kLargeSize = 1 << 20;

// The inputs all cases share, on disk and in memory. plainFiles and smallPaths run in step: the
// same index is the same asset, once as a full path on disk and once relative to the resource
// folder, with its extension, as the bundle is asked for it.
struct Fixture {
  std::filesystem::path root;
  std::vector<std::filesystem::path> plainFiles;
  std::vector<std::string> smallPaths;
  std::vector<std::uint8_t> smallBundle, largeBundle;

  // The order matters: the folder is emptied, the sources are written, the bundles are built from
  // them, and only then are the bundles read back. The process id in the folder's name keeps two
  // runs at once apart.
  Fixture() {
    engine::log::setStderrEnabled(false);
    root = std::filesystem::temp_directory_path() /
           ("picpuzzle-bundle-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // A fixed seed, so every run measures the same bytes.
    std::mt19937 random(7);
    // Fills a file under res with random letters and returns its full path; the folders on the way
    // are made first, since a stream does not create them.
    auto write = [&](const std::string& path, std::size_t size) {
      auto file = root / "res" / path;
      std::filesystem::create_directories(file.parent_path());
      std::string bytes(size, '\0');
      for (auto& c : bytes) c = static_cast<char>('a' + random() % 26);
      std::ofstream(file, std::ios::binary) << bytes;
      return file;
    };
    for (int i = 0; i < kSmallAssets; ++i) {
      auto path = fmt::format("Small/text_{:04}.txt", i);
      plainFiles.push_back(write(path, kSmallSize));
      smallPaths.push_back(path);
    }
    for (int i = 0; i < kLargeEntries; ++i) {
      // Random bytes in a stored format: 50 MB in the archive as well.
      write(fmt::format("Large/picture_{:02}.png", i), kLargeSize);
    }
    // Each bundle is given a name and the folder it takes; the name is also its file name in the
    // output folder, which the two reads below rely on.
    bundletool::build({root / "res",
                       root / "out",
                       root / "out" / "config.txt",
                       {},
                       {{"small", "Small", {}}, {"large", "Large", {}}}});
    smallBundle = *engine::files::readAll(root / "out" / "small");
    largeBundle = *engine::files::readAll(root / "out" / "large");
  }
  ~Fixture() { std::filesystem::remove_all(root); }
};

// Built on the first call and removed when the program exits. The cases call it before their
// loops, so building it is never timed.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_PlainFiles(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& file : f.plainFiles) total += engine::files::readAll(file)->size();
    benchmark::DoNotOptimize(total);
  }
}

// Reading the bundle's file is inside the timing, so both sides of the ratio start from the disk.
void BM_BundleAssets(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto bytes = engine::files::readAll(f.root / "out" / "small");
    auto bundle = engine::AssetBundle::fromBytes(std::move(*bytes), "small");
    std::size_t total = 0;
    for (const auto& path : f.smallPaths) {
      total += bundle->loadAsset<engine::TextAsset>(path)->bytes().size();
    }
    // 1,000 x 512 = 512,000 bytes are expected; any other total ends the case with an error, so a
    // short load cannot pass for a fast one.
    if (total != kSmallAssets * kSmallSize) {
      state.SkipWithError("assets went missing");
      break;
    }
    // Freeing the bundle is not part of loading from it.
    state.PauseTiming();
    // Reset by hand while the clock is stopped: left to the end of the scope, the release would
    // come after ResumeTiming and be counted.
    bundle.reset();
    state.ResumeTiming();
  }
}

// The share of BM_BundleAssets that opening the bundle takes.
void BM_OpenSmallBundle(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    // The clock is not stopped here, so letting go of the bundle at the end of each pass is in the
    // figure too.
    auto bundle = engine::AssetBundle::fromBytes(f.smallBundle, "small");
    benchmark::DoNotOptimize(bundle);
  }
}

void BM_OpenLargeBundle(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    // The call below moves its bytes away, so each pass needs its own copy; the fixture's must
    // stay whole for the next pass, for the entry reads and for the size main prints.
    auto bytes = f.largeBundle;
    state.ResumeTiming();
    auto bundle = engine::AssetBundle::fromBytes(std::move(bytes), "large");
    benchmark::DoNotOptimize(bundle);
    state.PauseTiming();
    bundle.reset();
    state.ResumeTiming();
  }
}

void BM_ReadLargeBundleEntries(benchmark::State& state) {
  auto& f = fixture();
  std::string error;
  // Opened once, before the loop: only reading the entries is timed, not the opening or the copy.
  auto archive = engine::ZipArchive::openBytes(
      std::make_shared<const std::vector<std::uint8_t>>(f.largeBundle), error);
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& e : archive->entries()) total += archive->read(e, error)->size();
    benchmark::DoNotOptimize(total);
  }
}

// Medians of five runs: one slow run on a busy machine does not decide the ratio.
BENCHMARK(BM_PlainFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BundleAssets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSmallBundle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Fixed iterations: each one copies the 50 MB outside the timing.
BENCHMARK(BM_OpenLargeBundle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// No fixed iterations needed: the bundle is copied once, before the loop, not in each pass.
BENCHMARK(BM_ReadLargeBundleEntries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A ratio that is not there, as when a filter leaves out one of its cases, prints no line. The
  // goals are only printed: missing one does not change the exit code.
  if (auto r = reporter.ratio("BM_BundleAssets", "BM_PlainFiles")) {
    fmt::print("{} assets of {} bytes: bundle / plain files = {:.2f}x (goal: within 1.5x)\n",
               kSmallAssets, kSmallSize, *r);
  }
  if (auto r = reporter.ratio("BM_OpenLargeBundle", "BM_ReadLargeBundleEntries")) {
    fmt::print("{:.1f} MB bundle: opening / reading its entries = {:.3f}x (goal: far below 1)\n",
               double(fixture().largeBundle.size()) / 1e6, *r);
  }
  return 0;
}
