/*
 * Runs an engine on simulated time and input. Input calls only queue closures, which the next
 * frame drains through the source installed in the constructor. Each step advances the fake clock
 * before running its frame.
 */
#include "testing/harness.h"

#include "engine/platform.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine::testing {

namespace {

std::filesystem::path freshDataDir() {
  // The process id separates concurrent test processes, and the counter separates harnesses within
  // one.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("picpuzzle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options)
    : dataDir_(options.dataDir.empty() ? freshDataDir() : options.dataDir),
      ownsDataDir_(options.dataDir.empty()),
      delta_(options.frameDelta) {
  log::setStderrEnabled(false);
  Engine::Options engineOptions;
  engineOptions.resourceRoots = std::move(options.resourceRoots);
  engineOptions.dataDir = dataDir_;
  engineOptions.seed = options.seed;
  engineOptions.clock = [this] { return fakeNow_; };
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  engine_->setInputSource([this](Input& input) {
    // Emptying the queue first delivers each event once; anything queued meanwhile waits for a
    // later frame.
    auto events = std::exchange(pendingInput_, {});
    for (auto& e : events) e(input);
    if (extraInput_) extraInput_(input);
  });
}

Harness::~Harness() {
  // The engine goes first, since its callbacks use this harness's members and its data folder is
  // deleted next.
  engine_.reset();
  std::error_code ignored;
  if (ownsDataDir_) std::filesystem::remove_all(dataDir_, ignored);
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    fakeNow_ += delta_;
    engine_->frame(delta_);
  }
}

void Harness::stepSeconds(double seconds) {
  // The small allowance keeps rounding error from costing an extra frame.
  double left = seconds - 1e-9;
  while (left > 0) {
    // Sampled before the step, because the frame itself may change the paused state.
    const bool paused = engine_->applicationPaused();
    const double before = engine_->time().time();
    step();
    left -= paused ? delta_ : engine_->time().time() - before;
  }
}

void Harness::pointerDown(Vec2 p) {
  pendingInput_.push_back([p](Input& in) { in.pointerPressed(p); });
}
void Harness::pointerUp(Vec2 p) {
  pendingInput_.push_back([p](Input& in) { in.pointerReleased(p); });
}
void Harness::pointerMove(Vec2 p) {
  pendingInput_.push_back([p](Input& in) { in.pointerMoved(p); });
}
void Harness::key(Key k) {
  pendingInput_.push_back([k](Input& in) { in.keyPressed(k); });
}

void Harness::tap(Vec2 p) {
  pointerDown(p);
  step();
  // Only queued here: the release arrives with the caller's next step.
  pointerUp(p);
}

}  // namespace engine::testing
