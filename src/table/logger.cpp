/*
 * Shares ownership of its targets and hands them each line in turn; without targets, a line is
 * dropped.
 */
#include "table/logger.h"

#include "table/table_error.h"

namespace tabfile {

void Logger::AddTarget(std::shared_ptr<LogTarget> tgt) {
  // Refused here because WriteLine calls targets without a null check.
  if (!tgt) {
    throw InvalidArgument("Logger::AddTarget needs a target, not null");
  }
  _targets.push_back(std::move(tgt));
}

void Logger::ClearTargets() {
  _targets.clear();
}

void Logger::WriteLine(LogLevel level, std::string_view msg) const {
  for (const auto& target : _targets) {
    target->WriteLog(level, msg);
  }
}

}  // namespace tabfile
