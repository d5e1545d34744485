/*
 * Collects one record per frame and turns the records into a JSON report. A begin call appends the
 * record and notes the clocks, and the end call that follows fills in that same last record.
 * Summaries are worked out when the report is asked for, not during the run.
 */
#include "app/frame_stats.h"

#include "engine/file_io.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace app {

namespace {

double msBetween(FrameStats::WallClock::time_point a, FrameStats::WallClock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

nlohmann::ordered_json summaryJson(const FrameStats::Summary& s) {
  return {{"median", s.median}, {"p99", s.p99}, {"max", s.max}};
}

}  // namespace

// The clock belongs to the calling thread, so a difference means something only between two
// readings on one thread: frameBegins and frameEnds must be called from the same one.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

FrameStats::FrameStats(WallClock::time_point programStart) : programStart_(programStart) {}

void FrameStats::frameBegins() {
  const auto now = WallClock::now();
  const double interval = lastBegin_ ? msBetween(*lastBegin_, now) : 0;
  lastBegin_ = now;
  // The record goes in before the frame's CPU time starts: the recorder's own growth is not
  // the frame's work.
  frames_.push_back({0, interval, std::nullopt});
  cpuAtBegin_ = threadCpuMs();
}

void FrameStats::frameEnds(std::optional<double> fill) {
  // With no frame begun there is no record to fill, and back() on an empty deque is undefined.
  if (frames_.empty()) return;
  frames_.back().cpu = threadCpuMs() - cpuAtBegin_;
  frames_.back().fill = fill;
  if (!firstFrameMs_) firstFrameMs_ = msBetween(programStart_, WallClock::now());
}

// For four values the median has rank ceil(0.5 * 4) = 2, the second smallest, and p99 has rank
// ceil(3.96) = 4, the largest. The vector comes by value, so sorting leaves the caller's order
// alone; no values give zeros.
FrameStats::Summary FrameStats::summarize(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto rank = [&](double p) {
    const auto n = values.size();
    const auto r = static_cast<std::size_t>(std::ceil(p * double(n)));
    return values[std::clamp<std::size_t>(r, 1, n) - 1];
  };
  return {rank(0.5), rank(0.99), values.back()};
}

std::string FrameStats::json() const {
  auto frames = nlohmann::ordered_json::array();
  std::vector<double> cpu, interval, fill;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    nlohmann::ordered_json frame{{"cpu", f.cpu}, {"interval", f.interval}};
    if (f.fill) {
      frame["fill"] = *f.fill;
      fill.push_back(*f.fill);
    }
    frames.push_back(std::move(frame));
    cpu.push_back(f.cpu);
    if (i > 0) interval.push_back(f.interval);
  }
  nlohmann::ordered_json out;
  out["frames"] = std::move(frames);
  out["cpu"] = summaryJson(summarize(cpu));
  out["interval"] = summaryJson(summarize(interval));
  // Left out when no frame brought a fill, which keeps that case apart from a measured fill of
  // zero.
  if (!fill.empty()) out["fill"] = summaryJson(summarize(fill));
  out["firstFrameMs"] = firstFrameMs_ ? nlohmann::ordered_json(*firstFrameMs_) : nullptr;
  return out.dump() + "\n";
}

bool FrameStats::write(const std::filesystem::path& file, std::string& error) const {
  const std::string text = json();
  return engine::files::writeOutput(
      file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error);
}

}  // namespace app
