/*
 * Checks the event log from the call that logs an event to the line on disk and back. Events are
 * logged, flushed, and then compared either as the file's exact bytes or as events parsed from it,
 * so that writer and reader are held to the same format. The later tests cover what can go wrong
 * with the file itself: a line cut short, lines that aren't events, a path that can't be written,
 * and a file that has grown too large.
 */
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"

#include "file_text.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

using sdk::analytics::LoggedEvent;
using sdk::analytics::Parameter;

// Each test gets a new harness, and the default events file lies in that harness's data folder.
class AnalyticsEvents : public ::testing::Test {
 protected:
  // Flushes first, because an event that was logged need not be in the file yet; reading without
  // it could miss the latest ones.
  std::string lines() {
    sdk::analytics::flush();
    return fileText(sdk::analytics::eventsFile());
  }
  std::vector<LoggedEvent> events() {
    sdk::analytics::flush();
    return sdk::analytics::readEvents(sdk::analytics::eventsFile());
  }
  engine::testing::Harness h;
};

TEST_F(AnalyticsEvents, GoToTheDataFolderOneLineEachWithParametersInOrder) {
  EXPECT_EQ(sdk::analytics::eventsFile(), h.dataDir() / "analytics.jsonl");
  // Integers are spelled as int64 so that they pick the integer form of a parameter; 0.5 and
  // "true" take the float and the text form. "true" must come out quoted, not as a JSON boolean.
  const std::vector<Parameter> params = {
      {"level", std::int64_t{3}}, {"success", "true"}, {"miss", std::int64_t{-1}}, {"avg", 0.5}};
  sdk::analytics::logEvent("s_level_finish", params);
  sdk::analytics::logEvent("s_user_clickvideo");

  EXPECT_EQ(lines(),
            "{\"name\":\"s_level_finish\",\"params\":{\"level\":3,\"success\":\"true\","
            "\"miss\":-1,\"avg\":0.5}}\n"
            "{\"name\":\"s_user_clickvideo\",\"params\":{}}\n");
  EXPECT_EQ(events(),
            (std::vector<LoggedEvent>{{"s_level_finish", params}, {"s_user_clickvideo", {}}}));
}

// Each value is written as its JSON form and reads back with the type it was sent with.
TEST_F(AnalyticsEvents, ValuesKeepTheirType) {
  struct Case {
    Parameter sent;
    const char* written;
  };
  // The two int64 limits would lose digits if they passed through a double, which is exact only up
  // to 2^53. The texts cover quotes, a newline, characters beyond ASCII and the empty string.
  const Case cases[] = {
      {{"v", std::int64_t{-1}}, "-1"},
      {{"v", std::numeric_limits<std::int64_t>::max()}, "9223372036854775807"},
      {{"v", std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {{"v", 0.5}, "0.5"},
      // A whole float stays a float: read back it must not turn into an integer.
      {{"v", 1.0}, "1.0"},
      {{"v", 1e300}, "1e+300"},
      {{"v", "7"}, "\"7\""},
      {{"v", "中文 \"quoted\"\n"}, "\"中文 \\\"quoted\\\"\\n\""},
      {{"v", ""}, "\"\""},
  };
  for (const Case& c : cases) {
    // Each case starts with no file, so the expected text is the whole file and the parsed list
    // has exactly one event.
    std::filesystem::remove(sdk::analytics::eventsFile());
    sdk::analytics::logEvent("e", std::vector<Parameter>{c.sent});
    SCOPED_TRACE(c.written);
    EXPECT_EQ(lines(), std::string("{\"name\":\"e\",\"params\":{\"v\":") + c.written + "}}\n");
    ASSERT_EQ(events().size(), 1u);
    // Equality covers the type as well as the value: 1.0 read back as the integer 1 would fail
    // here.
    EXPECT_EQ(events()[0].parameters, std::vector<Parameter>{c.sent});
  }
}

TEST_F(AnalyticsEvents, TextThatIsNotUtf8AndFloatsThatAreNotNumbersStillMakeAValidLine) {
  // FF and FE never occur in UTF-8, and C3 begins a two-byte character whose second byte is
  // missing. Each becomes one U+FFFD, in the event name, the parameter name and the value alike.
  // JSON has no form for NaN or infinity, so both are written as null.
  const std::vector<Parameter> params = {{"bad\xff", "a\xc3"},
                                         {"nan", std::numeric_limits<double>::quiet_NaN()},
                                         {"inf", std::numeric_limits<double>::infinity()}};
  sdk::analytics::logEvent("e\xfe", params);
  EXPECT_EQ(lines(),
            "{\"name\":\"e\uFFFD\",\"params\":{\"bad\uFFFD\":\"a\uFFFD\",\"nan\":null,"
            "\"inf\":null}}\n");
  auto read = events();
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].parameters.size(), 3u);
  // A null reads back as a float, and std::get would throw for another type. isnan is needed
  // because NaN never equals itself.
  EXPECT_TRUE(std::isnan(std::get<double>(read[0].parameters[1].value())));
}

TEST_F(AnalyticsEvents, ARepeatedNameKeepsItsFirstPlaceAndItsLastValue) {
  // Keeps the names unique in the JSON object: a=1, b=2, a=3 gives a=3 first and b=2 after it.
  sdk::analytics::logEvent(
      "e", std::vector<Parameter>{
               {"a", std::int64_t{1}}, {"b", std::int64_t{2}}, {"a", std::int64_t{3}}});
  EXPECT_EQ(lines(), "{\"name\":\"e\",\"params\":{\"a\":3,\"b\":2}}\n");
}

TEST_F(AnalyticsEvents, AnEventWithoutANameIsAnErrorAndNothingIsWritten) {
  sdk::analytics::logEvent("");
  sdk::analytics::flush();
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
  // The refused event doesn't even create the file.
  EXPECT_FALSE(std::filesystem::exists(sdk::analytics::eventsFile()));
}

// A crash in the middle of a line leaves it without its end; the next run must not glue its
// first event onto it, and reading skips it.
TEST_F(AnalyticsEvents, ALineCutShortByACrashStaysAloneAndIsSkippedOnReading) {
  // The second event stops inside a key and has no newline, as if the process had died while
  // writing it.
  writeFile(sdk::analytics::eventsFile(), "{\"name\":\"a\",\"params\":{}}\n{\"name\":\"b\",\"par");
  EXPECT_EQ(events(), (std::vector<LoggedEvent>{{"a", {}}}));

  sdk::analytics::logEvent("c");
  // A newline is put in before "c", which closes the broken line; without it "c" would be glued on
  // and lost as well.
  EXPECT_EQ(lines(),
            "{\"name\":\"a\",\"params\":{}}\n{\"name\":\"b\",\"par\n"
            "{\"name\":\"c\",\"params\":{}}\n");
  // The broken line now sits in the middle of the file with a proper end, and it is still skipped,
  // unlike the malformed lines of the next test, which raise an error.
  EXPECT_EQ(events(), (std::vector<LoggedEvent>{{"a", {}}, {"c", {}}}));
}

TEST_F(AnalyticsEvents, ReadingALineThatIsNotAnEventNamesTheLine) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // The last number is 2^64 - 1, which doesn't fit an int64; it has to be refused, not wrapped or
  // rounded. The true before it is refused because a parameter holds only integers, floats and
  // text.
  const Case cases[] = {
      {"garbage", "not JSON"},
      {"[1]", "not a JSON object"},
      {"{\"params\":{}}", "\"name\""},
      {"{\"name\":\"x\",\"params\":[]}", "\"params\""},
      {"{\"name\":\"x\",\"params\":{\"k\":true}}", "\"k\""},
      {"{\"name\":\"x\",\"params\":{\"k\":18446744073709551615}}", "\"k\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    writeFile(sdk::analytics::eventsFile(),
              std::string("{\"name\":\"ok\",\"params\":{}}\n") + c.line + "\n");
    try {
      events();
      ADD_FAILURE() << "read without an error";
    } catch (const sdk::analytics::EventFileError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnalyticsEvents, AFileThatCannotBeWrittenIsOneErrorUntilWritingWorksAgain) {
  // The folder doesn't exist, and logging alone doesn't make it, so every write to this path
  // fails.
  const auto missingFolder = h.dataDir() / "missing" / "events.jsonl";
  const auto elsewhere = h.dataDir() / "elsewhere.jsonl";
  {
    EventsFileForTest broken(missingFolder);
    sdk::analytics::logEvent("lost1");
    sdk::analytics::logEvent("lost2");
    sdk::analytics::flush();
    auto errors = h.log().lines(engine::LogLevel::Error);
    // Two events are lost but one error is logged, so a lasting failure doesn't flood the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("events.jsonl"), std::string::npos) << errors[0];
  }
  {
    EventsFileForTest working(elsewhere);
    // There is no flush in this block, yet the event is expected in this file at the end: it must
    // go to the path in force when it was logged, not to the one set next.
    sdk::analytics::logEvent("kept");
  }
  {
    EventsFileForTest brokenAgain(missingFolder);
    sdk::analytics::logEvent("lost3");
    sdk::analytics::flush();
  }
  // The successful write in between ended the first failure, so the new one is reported again: one
  // error from each broken block.
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 2u);
  EXPECT_EQ(sdk::analytics::readEvents(elsewhere), (std::vector<LoggedEvent>{{"kept", {}}}));
  // Each override lasts only for its block, and the default path is back afterwards.
  EXPECT_EQ(sdk::analytics::eventsFile(), h.dataDir() / "analytics.jsonl");
}

TEST_F(AnalyticsEvents, TheFileMovesAsideOnceItPassesOneMegabyte) {
  // It grew by 2.6 KB a run without bound.
  const auto file = sdk::analytics::eventsFile();
  const std::string old = "{\"name\":\"old\",\"params\":{}}\n";
  {
    std::ofstream out(file, std::ios::binary);
    // Each line is 27 bytes, so the loop stops after 38837 lines at 1048599 bytes, just past the
    // limit of 1048576. The stream closes with the block, before the logger touches the file.
    for (std::size_t written = 0; written <= (1u << 20); written += old.size()) out << old;
  }
  sdk::analytics::logEvent("s_level_start");
  EXPECT_EQ(lines(), "{\"name\":\"s_level_start\",\"params\":{}}\n");
  auto kept = file;
  // Appends to the file name itself, giving "analytics.jsonl.1" in the same folder; a "/" would
  // have made a path below the file.
  kept += ".1";
  ASSERT_TRUE(std::filesystem::exists(kept));
  // The last old event is still readable in the file set aside, so moving it loses nothing, and
  // the new event went only to the fresh file.
  EXPECT_EQ(sdk::analytics::readEvents(kept).back(), (LoggedEvent{"old", {}}));
}

}  // namespace
