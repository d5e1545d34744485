#pragma once
// A console reporter that keeps each benchmark's median time per iteration, so that a program
// can print its comparison as a ratio of two benchmarks measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
          run.aggregate_name == "median") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median of `a` over that of `b`; nothing when either did not run.
  std::optional<double> ratio(const std::string& a, const std::string& b) const {
    auto x = times.find(a), y = times.find(b);
    if (x == times.end() || y == times.end() || y->second <= 0) return std::nullopt;
    return x->second / y->second;
  }

  std::map<std::string, double> times;
};

}  // namespace bench
