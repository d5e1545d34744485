/*
 * Checks that an app activation reaches the events file once the social SDK is initialised, is an
 * error before that, and that the initialised state ends with its engine.
 */
#include "sdk/social/social.h"

#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_file.h"

#include "file_text.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

TEST(Social, AnActivationAfterInitialisingIsLoggedAndWrittenAsItsOwnLine) {
  engine::testing::Harness h;
  EXPECT_FALSE(sdk::social::isInitialized());
  sdk::social::initialize();
  EXPECT_TRUE(sdk::social::isInitialized());
  sdk::analytics::logEvent("s_clickCount");
  sdk::social::activateApp();
  // Flushed before the read, so that the file is compared after the events are written out.
  sdk::analytics::flush();

  EXPECT_TRUE(h.log().contains("social: app activation"));
  EXPECT_EQ(fileText(sdk::analytics::eventsFile()),
            "{\"name\":\"s_clickCount\",\"params\":{}}\n"
            "{\"name\":\"app_activation\",\"params\":{}}\n");
}

TEST(Social, AnActivationBeforeInitialisingIsAnErrorAndNotWritten) {
  engine::testing::Harness h;
  sdk::social::activateApp();
  sdk::analytics::flush();
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
  // The flush above has run, so a missing file means that no event was waiting.
  EXPECT_FALSE(std::filesystem::exists(sdk::analytics::eventsFile()));
}

TEST(Social, EachEngineStartsWithTheSdkNotInitialised) {
  {
    engine::testing::Harness first;
    sdk::social::initialize();
  }
  // The block has ended, so the first harness is already destroyed when this one is made.
  engine::testing::Harness second;
  EXPECT_FALSE(sdk::social::isInitialized());
}

}  // namespace
