/*
 * Checks that Logger fills numbered placeholders and passes each finished line to its targets in
 * the order they were added. A recording target stands at the receiving end, and several of them
 * write into one shared list, so the list shows both the content and the order of delivery. The
 * level names of LogTarget are checked separately.
 */
#include "table/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/table_error.h"

namespace {

struct Recorded {
  std::string target;
  tabfile::LogLevel level;
  std::string msg;
};

// Keeps a reference to the caller's list, so the list must outlive the target. The message arrives
// as a view and is copied into a string, because the entry is read after the call has ended.
class RecordingTarget : public tabfile::LogTarget {
 public:
  RecordingTarget(std::string name, std::vector<Recorded>& out)
      : name_(std::move(name)), out_(out) {}
  void WriteLog(tabfile::LogLevel level, std::string_view msg) override {
    out_.push_back({name_, level, std::string(msg)});
  }

 private:
  std::string name_;
  std::vector<Recorded>& out_;
};

TEST(Logger, FormatsNumberedPlaceholdersAndWritesToEveryTargetInOrder) {
  std::vector<Recorded> lines;
  tabfile::Logger logger;
  logger.AddTarget(std::make_shared<RecordingTarget>("first", lines));
  logger.AddTarget(std::make_shared<RecordingTarget>("second", lines));
  logger.InfoLine("{1} before {0}, {1} again", "zero", 1);
  logger.WarningLine("plain");
  logger.ErrorLine("{0}%", 50);
  logger.DebugLine("{0}", "d");
  // Four lines to two targets make 8 entries. They alternate: call n, counted from 0, fills entry
  // 2n from "first" and 2n + 1 from "second", so the warning is at 2 and the error at 4.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].target, "first");
  EXPECT_EQ(lines[1].target, "second");
  EXPECT_EQ(lines[0].msg, "1 before zero, 1 again");
  EXPECT_EQ(lines[0].level, tabfile::LogLevel::Info);
  EXPECT_EQ(lines[2].level, tabfile::LogLevel::Warnning);
  EXPECT_EQ(lines[4].msg, "50%");
  EXPECT_EQ(lines[4].level, tabfile::LogLevel::Error);
  EXPECT_EQ(lines[6].level, tabfile::LogLevel::Debug);

  logger.ClearTargets();
  logger.WriteLine(tabfile::LogLevel::Error, "nobody hears this");
  // With no targets left a line goes nowhere and raises no error.
  EXPECT_EQ(lines.size(), 8u);
}

TEST(Logger, RefusesANullTarget) {
  tabfile::Logger logger;
  EXPECT_THROW(logger.AddTarget(nullptr), tabfile::InvalidArgument);
}

TEST(LogTarget, LevelToStringNamesEachLevelWithATrailingSpace) {
  using tabfile::LogLevel;
  using tabfile::LogTarget;
  EXPECT_EQ(LogTarget::LevelToString(LogLevel::Debug), "tabfile [Debug] ");
  EXPECT_EQ(LogTarget::LevelToString(LogLevel::Info), "tabfile [Info] ");
  EXPECT_EQ(LogTarget::LevelToString(LogLevel::Warnning), "tabfile [Warn] ");
  EXPECT_EQ(LogTarget::LevelToString(LogLevel::Error), "tabfile [Error] ");
  // 4 and -1 match no named level, so values on either side of the range must give a name too.
  EXPECT_EQ(LogTarget::LevelToString(static_cast<LogLevel>(4)), "tabfile [Unknown] ");
  EXPECT_EQ(LogTarget::LevelToString(static_cast<LogLevel>(-1)), "tabfile [Unknown] ");
}

}  // namespace
