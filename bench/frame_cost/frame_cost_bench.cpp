// The frame cost of 10,000 components with an empty per-frame hook, against a plain loop of
// 10,000 virtual calls. Prints the ratio (goal: within 2x).

#include "engine/engine.h"
#include "engine/type_builder.h"
#include "plain_calls.h"
#include "testing/harness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCount = 10000;

class Idle : public engine::Component {
  ENGINE_COMPONENT(Idle)
 protected:
  // The compiler barrier keeps the hook's body from being optimised away without adding work of
  // its own.
  void onUpdate() override { benchmark::ClobberMemory(); }
};

ENGINE_DESCRIBE(Idle) {}

// Set by the reporter in main and zero until their case has run. The values are in microseconds,
// the unit both cases are registered with; only their ratio is used.
double plainNs = 0, engineNs = 0;

void PlainVirtualLoop(benchmark::State& state) {
  auto items = makePlainObjects(kCount);
  for (auto _ : state) {
    for (auto& p : items) p->tick();
  }
}

void EngineFrame(benchmark::State& state) {
  engine::testing::Harness h;
  for (int i = 0; i < kCount; ++i) h.scene().createObject("idle").addComponent<Idle>();
  h.engine().time().setFixedDeltaTime(0);  // no fixed steps: only the per-frame hooks
  // One step before the loop keeps the first frame after adding the components out of the timing.
  h.step();
  for (auto _ : state) h.engine().frame(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    // Picks out each case's time by its function name, then hands the runs on, so the usual table
    // is still printed.
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.run_name.function_name == "PlainVirtualLoop") plainNs = r.GetAdjustedRealTime();
        if (r.run_name.function_name == "EngineFrame") engineNs = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Zero means the baseline did not run, and there is nothing to divide by. As an example, 60
  // against 30 prints 2.00x, just at the goal.
  if (plainNs > 0) {
    std::printf("frame of %d components / %d plain virtual calls: %.2fx (goal: within 2x)\n",
                kCount, kCount, engineNs / plainNs);
  }
  return 0;
}
