#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

namespace {

std::mutex& sinksMutex() {
  static std::mutex m;
  return m;
}

std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> c;
  return c;
}

std::atomic<bool> stderrEnabled{true};

}  // namespace

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void log::write(LogLevel level, std::string_view message) {
  std::lock_guard lock(sinksMutex());
  for (auto it = captures().rbegin(); it != captures().rend(); ++it) {
    (*it)->add(level, message);
  }
  if (stderrEnabled.load(std::memory_order_relaxed)) {
    std::string line = fmt::format("[{}] {}\n", toString(level), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

std::string log::clipped(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

void log::setStderrEnabled(bool enabled) {
  stderrEnabled.store(enabled);
}

LogCapture::LogCapture() {
  std::lock_guard lock(sinksMutex());
  captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(sinksMutex());
  auto& c = captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::add(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.level == level) out.push_back(e.message);
  }
  return out;
}

int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.message.find(text) != std::string::npos;
  }));
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
