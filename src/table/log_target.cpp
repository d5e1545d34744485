/*
 * Supplies the targets' empty write methods and the level prefixes.
 */
#include "table/log_target.h"

namespace tabfile {

void LogTarget::WriteLog(LogLevel, std::string_view) {}

std::string_view LogTarget::LevelToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "tabfile [Debug] ";
    case LogLevel::Info:
      return "tabfile [Info] ";
    case LogLevel::Warnning:
      return "tabfile [Warn] ";
    case LogLevel::Error:
      return "tabfile [Error] ";
  }
  // Reached only by a value outside the four levels, such as 7 cast to LogLevel.
  return "tabfile [Unknown] ";
}

void DebuggerTarget::WriteLog(LogLevel, std::string_view) {}

}  // namespace tabfile
