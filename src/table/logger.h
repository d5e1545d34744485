#pragma once
// Logger: sends each line to its targets in the order they were added. The *Line operations
// take composite format strings with numbered placeholders ("{0} of {1}").

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "table/log_target.h"

namespace tabfile {

class Logger {
 public:
  void AddTarget(std::shared_ptr<LogTarget> tgt);
  void ClearTargets();

  void WriteLine(LogLevel level, std::string_view msg) const;

  template <typename... Args>
  void DebugLine(fmt::format_string<Args...> format, Args&&... args) const {
    FormatLine(LogLevel::Debug, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void InfoLine(fmt::format_string<Args...> format, Args&&... args) const {
    FormatLine(LogLevel::Info, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void WarningLine(fmt::format_string<Args...> format, Args&&... args) const {
    FormatLine(LogLevel::Warnning, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void ErrorLine(fmt::format_string<Args...> format, Args&&... args) const {
    FormatLine(LogLevel::Error, format, std::forward<Args>(args)...);
  }

 private:
  template <typename... Args>
  void FormatLine(LogLevel level, fmt::format_string<Args...> format, Args&&... args) const {
    // Nobody would read the text, so it is not built.
    if (!_targets.empty()) {
      WriteLine(level, fmt::format(format, std::forward<Args>(args)...));
    }
  }

  std::vector<std::shared_ptr<LogTarget>> _targets;
};

}  // namespace tabfile
