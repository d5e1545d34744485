#include "engine/log.h"

#include "engine/file_rotation.h"
#include "engine/ordered_jobs.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A static inside a function is built on first use, so logging also works from the constructors of
// other static objects.
std::mutex& sinksMutex() {
  static std::mutex m;
  return m;
}

std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> c;
  return c;
}

std::atomic<bool> stderrEnabled{true};
std::atomic<LogLevel> stderrLevel{LogLevel::Warning};
// Set and read under the sinks' lock.
int terminalDescriptor = -1;

// The log file, appended to under the sinks' lock.
class LogFile {
 public:
  bool open(std::filesystem::path path, std::uintmax_t maxBytes, std::string* error) {
    // The old file is closed first, so a failed open leaves no log file rather than the previous
    // one.
    close();
    path_ = std::move(path);
    maxBytes_ = maxBytes;
    if (path_.empty()) return true;
    std::string rotateError;
    // False without an error text is not a failure here, and the file is appended to. Only a
    // reported error makes it start over.
    if (!rotateFile(path_, maxBytes_, &rotateError) && !rotateError.empty()) {
      return reopen(true, error);
    }
    return reopen(false, error);
  }

  bool isOpen() const { return file_ != nullptr; }

  // Appends the line now, or, when `later`, keeps it with the lines waiting for writeWaiting().
  // True when it is the first line to wait: the caller has writeWaiting() run.
  bool write(std::string line, bool later) {
    waiting_.push_back(std::move(line));
    if (later) return waiting_.size() == 1;
    writeWaiting();
    return false;
  }

  void writeWaiting() {
    if (waiting_.empty() || !file_) return;
    for (const std::string& line : waiting_) append(line);
    waiting_.clear();
    if (file_) std::fflush(file_.get());
  }

 private:
  void append(std::string_view line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_.get());
    size_ += line.size();
    if (size_ < maxBytes_) return;
    file_.reset();
    std::string rotateError;
    // A file that cannot be moved aside starts over, so it still stays small.
    const bool moved = rotateFile(path_, maxBytes_, &rotateError);
    reopen(!moved, nullptr);
  }

  void close() {
    writeWaiting();  // the lines said before go to the file they were said for
    waiting_.clear();
    file_.reset();
    size_ = 0;
  }
  bool reopen(bool truncate, std::string* error) {
    auto fail = [&](std::string why) {
      if (error) *error = "\"" + log::clipped(path_.string()) + "\" " + why;
      return false;
    };
    // Without blocking: a FIFO in the file's place would wait for a reader for ever. Anything
    // but a regular file (a FIFO, a device, a socket) is refused, so the log never writes
    // where no file is.
    int fd =
        ::open(path_.c_str(),
               O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND), 0644);
    constexpr const char* kNotAFile = "is not a regular file (a FIFO, a device or a socket)";
    // (A FIFO without a reader refuses a writer that does not wait.)
    if (fd < 0 && errno == ENXIO) return fail(kNotAFile);
    if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return fail(kNotAFile);
    }
    // Writes may wait again: the file is a regular one.
    ::fcntl(fd, F_SETFL, truncate ? 0 : O_APPEND);
    file_.reset(::fdopen(fd, truncate ? "wb" : "ab"));
    if (!file_) {
      ::close(fd);
      return fail(std::string("cannot be opened: ") + std::strerror(errno));
    }
    std::error_code ec;
    size_ = truncate ? 0 : std::filesystem::file_size(path_, ec);
    if (ec) size_ = 0;
    return true;
  }

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::filesystem::path path_;
  std::uintmax_t maxBytes_ = log::kLogFileMaxBytes;
  std::unique_ptr<std::FILE, Closer> file_;
  std::uintmax_t size_ = 0;
  std::vector<std::string> waiting_;
};

// Engines running, whose frames the log file's information lines stay out of.
int deferringEngines = 0;

LogFile& logFile() {
  static LogFile f;
  return f;
}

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
  const std::string line = fmt::format("[{}] {}\n", toString(level), message);
  // The local time is only looked up for a file that keeps it.
  if (logFile().isOpen()) {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const bool later = deferringEngines > 0 && level == LogLevel::Info;
    if (logFile().write(fmt::format("{:%Y-%m-%d %H:%M:%S} {}", fmt::localtime(now), line), later)) {
      fileWrites().post([] {
        std::lock_guard sinks(sinksMutex());
        logFile().writeWaiting();
      });
    }
  }
  if (stderrEnabled.load(std::memory_order_relaxed) &&
      level >= stderrLevel.load(std::memory_order_relaxed)) {
    if (terminalDescriptor < 0) {
      std::fwrite(line.data(), 1, line.size(), stderr);
    } else {
      [[maybe_unused]] const auto written = ::write(terminalDescriptor, line.data(), line.size());
    }
  }
}

std::string log::clipped(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut would
  // split a character, so it moves back: "abcéd" has 6 bytes, and a limit of 4 steps back to 3 and
  // gives "abc... (6 bytes)".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

void log::setStderrEnabled(bool enabled) {
  stderrEnabled.store(enabled);
}

void log::setStderrLevel(LogLevel lowest) {
  stderrLevel.store(lowest);
}

void log::setTerminalDescriptor(int fd) {
  std::lock_guard lock(sinksMutex());
  terminalDescriptor = fd;
}

bool log::setFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string* error) {
  std::lock_guard lock(sinksMutex());
  return logFile().open(path, maxBytes, error);
}

void log::beginDeferredFileLines() {
  std::lock_guard lock(sinksMutex());
  ++deferringEngines;
}

void log::endDeferredFileLines() {
  std::lock_guard lock(sinksMutex());
  if (--deferringEngines == 0) logFile().writeWaiting();
}

LogCapture::LogCapture() {
  std::lock_guard lock(sinksMutex());
  captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(sinksMutex());
  auto& c = captures();
  // Searches by address, so captures may be destroyed in any order, not just newest first.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::add(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so later writes don't disturb the caller.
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
  // Counts lines, not occurrences: a message that holds the text twice adds one.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.message.find(text) != std::string::npos;
  }));
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
