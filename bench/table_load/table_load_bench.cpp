// Loading a 100,000-row language table (header check with its MD5, then every row) against
// the MD5 of the same bytes alone. Prints the ratio; the goal is within 2.5x.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "median_reporter.h"
#include "table/data_reader.h"
#include "table/data_writer.h"
#include "table/md5.h"
#include "table/table_schema.h"

namespace {

constexpr int kRows = 100'000;

// One phrase per column after ID, in field order, so that rows hold realistic texts:
// Latin, Cyrillic, CJK, Hangul, Thai and Vietnamese.
constexpr std::array<std::string_view, 13> kPhrases = {
    "Find the difference",     "Encontre a diferença", "Найдите отличие",
    "Encuentra la diferencia", "找出不同之处",         "找出不同之處",
    "違いを見つけよう",        "다른 곳을 찾으세요",   "หาจุดต่าง",
    "Tìm điểm khác nhau",      "Temukan perbedaan",    "Trouvez la différence",
    "Finde den Unterschied",
};

const std::vector<std::uint8_t>& tableBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    tabfile::DataWriter body;
    for (int row = 0; row < kRows; ++row) {
      body.WriteInt32(0xa0000);
      const std::size_t start = body.BeginStruct();
      body.WriteInt32(0x60000);
      body.WriteString(fmt::format("text_key_{}", row));
      for (std::size_t column = 0; column < kPhrases.size(); ++column) {
        body.WriteInt32(0x60001 + static_cast<std::int32_t>(column));
        body.WriteString(fmt::format("{} {}", kPhrases[column], row));
      }
      body.EndStruct(start);
    }
    return tabfile::composeTableFile(table::Table::GetBuildID(), body.Bytes());
  }();
  return bytes;
}

void BM_Md5Alone(benchmark::State& state) {
  const auto& bytes = tableBytes();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tabfile::md5Hex(bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadTable(benchmark::State& state) {
  const auto& bytes = tableBytes();
  for (auto _ : state) {
    auto config = std::make_unique<table::Table>();
    tabfile::MemoryStream stream(bytes);
    tabfile::DataReader reader(stream);
    if (reader.ReadHeader(table::Table::GetBuildID()) != tabfile::FileState::OK) {
      state.SkipWithError("the generated table does not pass its own header check");
      break;
    }
    table::Table::Deserialize(*config, reader);
    benchmark::DoNotOptimize(config->language.data());
    // Freeing the table is not part of loading it (the game keeps its table for good).
    state.PauseTiming();
    const bool complete = config->language.size() == kRows;
    config.reset();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("rows went missing");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Medians of five runs: one slow run on a busy machine does not decide the ratio.
BENCHMARK(BM_Md5Alone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto ratio = reporter.ratio("BM_LoadTable", "BM_Md5Alone");
  if (!ratio) {
    fmt::print("ratio not measured: run both BM_Md5Alone and BM_LoadTable\n");
    return 0;
  }
  fmt::print("{} rows, {:.1f} MB: table load / MD5 alone = {:.2f}x (goal: within 2.5x)\n", kRows,
             static_cast<double>(tableBytes().size()) / 1e6, *ratio);
  return 0;
}
