/*
 * Writes log lines while captures are alive and checks that they keep order, level and formatted
 * text, also when captures are nested.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

TEST(LogCapture, SeesLinesOfEveryLevelInOrder) {
  engine::log::setStderrEnabled(false);
  engine::LogCapture capture;
  engine::log::info("one");
  engine::log::warningf("two {}", 2);
  engine::log::error("three");
  auto entries = capture.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(entries[1].message, "two 2");
  EXPECT_EQ(capture.lines(engine::LogLevel::Error), std::vector<std::string>{"three"});
}

TEST(LogCapture, NestedCapturesBothSeeLines) {
  engine::log::setStderrEnabled(false);
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::log::info("shared");
    EXPECT_TRUE(inner.contains("shared"));
  }
  engine::log::info("outer only");
  // The line was logged while both captures lived; the outer one holds it once and goes on
  // listening after the inner one ends.
  EXPECT_EQ(outer.count("shared"), 1);
  EXPECT_TRUE(outer.contains("outer only"));
}
