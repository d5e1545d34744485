#pragma once
// The engine log: information, warning and error lines.
//
// Every line goes to every installed sink, newest capture first: LogCaptures (tests read lines
// back), the log file when one is set (every line), and stderr (warnings and errors unless
// told otherwise).

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string message;
};

namespace log {

// Writes one line at the given level; safe from any thread.
void write(LogLevel level, std::string_view message);

inline void info(std::string_view message) {
  write(LogLevel::Info, message);
}
inline void warning(std::string_view message) {
  write(LogLevel::Warning, message);
}
inline void error(std::string_view message) {
  write(LogLevel::Error, message);
}

template <typename... Args>
void infof(fmt::format_string<Args...> f, Args&&... args) {
  write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warningf(fmt::format_string<Args...> f, Args&&... args) {
  write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void errorf(fmt::format_string<Args...> f, Args&&... args) {
  write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// A path or name from outside, cut for a log line: at most `maxBytes` bytes (on a UTF-8
// character boundary), then "..." and how long it was. A 1 MiB resource path is refused in a
// line of a few hundred characters, not logged whole.
inline constexpr std::size_t kMaxLoggedPathBytes = 256;
std::string clipped(std::string_view text, std::size_t maxBytes = kMaxLoggedPathBytes);

// Sends lines to stderr as "[level] message" (on by default; the player keeps it, tests turn
// it off to keep their output readable).
void setStderrEnabled(bool enabled);
// The lowest level that reaches stderr: Warning by default, so a player who starts the game
// from a terminal sees only what went wrong; Info shows every line.
void setStderrLevel(LogLevel lowest);
// Where the terminal's lines go while stderr itself is redirected (a capture of what C
// libraries print there): the terminal's own descriptor; -1 is stderr again.
void setTerminalDescriptor(int fd);

// A log file is kept small: rotated once it holds this much, with one old file kept.
inline constexpr std::uintmax_t kLogFileMaxBytes = 1024 * 1024;

// Also writes every line, whatever its level, to the file at `path`: appended, each with its
// local time, flushed line by line (information lines off an engine's frames, see below);
// rotated (file_rotation.h) at `maxBytes`. An empty path closes the file. False, with `error`
// filled, when the file cannot be opened.
bool setFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kLogFileMaxBytes,
             std::string* error = nullptr);

// While an engine runs, information lines reach the log file off its frames: they wait in
// memory and the file writes' line (ordered_jobs.h) appends them. A warning or an error is
// written at once, after every line waiting before it, so a crash just after it still leaves
// it in the file. Each engine begins this as it starts and ends it as it ends; the last end
// writes whatever still waits.
void beginDeferredFileLines();
void endDeferredFileLines();

}  // namespace log

// Collects every log line written while it is alive. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  // Lines of one level, in order.
  std::vector<std::string> lines(LogLevel level) const;
  // Number of lines whose message contains the text (at any level).
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear();

 private:
  friend void log::write(LogLevel, std::string_view);
  void add(LogLevel level, std::string_view message);

  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
