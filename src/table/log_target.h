#pragma once
// Where the table code's log lines go. Neither target here writes anywhere: the tables log
// nothing the game needs, and a host that wants the lines adds a target of its own.

#include <cstdint>
#include <string_view>

namespace tabfile {

enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warnning = 2, Error = 3 };

class LogTarget {
 public:
  virtual ~LogTarget() = default;
  virtual void WriteLog(LogLevel level, std::string_view msg);

  // The line prefix of a level, for example "tabfile [Info] ".
  static std::string_view LevelToString(LogLevel level);
};

class DebuggerTarget : public LogTarget {
 public:
  void WriteLog(LogLevel level, std::string_view msg) override;
};

}  // namespace tabfile
