/*
 * Exercises the static tables of LocalizationMgr: AddLanguage files a text under a language and a
 * key, ChangeLanguage picks the table, and GetString reads it or returns nullopt and logs an
 * error. DynamicAddKeyToAllLauguage fills a value into an existing text and stores the result
 * under a new key, language by language. The tables outlive a test, so the fixture clears them
 * before and after each one.
 */
#include "localization/localization_mgr.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

class LocalizationMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    LocalizationMgr::Clear();
    // Clear keeps the language, so English has to be set separately or the previous test's choice
    // would remain.
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    // Emptied last, so that nothing logged during set-up gets into the exact line lists compared
    // in the tests.
    log.clear();
  }
  void TearDown() override { LocalizationMgr::Clear(); }

  engine::LogCapture log;
};

TEST_F(LocalizationMgrTest, StartsInEnglishWithNothingStored) {
  EXPECT_FALSE(LocalizationMgr::IsInit());
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_english");
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_english);
  EXPECT_EQ(LocalizationMgr::GetString("start"), std::nullopt);
  EXPECT_EQ(log.lines(engine::LogLevel::Error), std::vector<std::string>{"start 当前语言没有配置"});
}

TEST_F(LocalizationMgrTest, LooksUpTheCurrentLanguageOnlyWithoutFallback) {
  LocalizationMgr::AddLanguage("c_english", "start", "Start");
  LocalizationMgr::AddLanguage("c_chs", "start", "开始");
  LocalizationMgr::AddLanguage("c_english", "back", "Back");
  EXPECT_TRUE(LocalizationMgr::IsInit());
  EXPECT_EQ(LocalizationMgr::GetString("start"), "Start");

  LocalizationMgr::ChangeLanguage(LanguageName::c_chs);
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_chs");
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_chs);
  EXPECT_EQ(LocalizationMgr::GetString("start"), "开始");
  // "back" exists in English only, and the lookup does not fall back to it.
  EXPECT_EQ(LocalizationMgr::GetString("back"), std::nullopt);
  EXPECT_TRUE(log.contains("back 当前语言没有配置"));

  LocalizationMgr::ChangeLanguage(LanguageName::c_german);
  EXPECT_EQ(LocalizationMgr::GetString("start"), std::nullopt);
}

TEST_F(LocalizationMgrTest, FirstTextOfAKeyStaysAndTheDuplicateIsLoggedOnce) {
  LocalizationMgr::AddLanguage("c_english", "menu", "Menu");
  LocalizationMgr::AddLanguage("c_english", "menu", "Other");
  EXPECT_EQ(LocalizationMgr::GetString("menu"), "Menu");
  // The first call logs the language, the second only the duplicate with the value it refused.
  const std::vector<std::string> info = log.lines(engine::LogLevel::Info);
  EXPECT_EQ(info, (std::vector<std::string>{"获取配置表语言类型c_english",
                                            "重复添加了语言key值-->key:menu,value:Other"}));
}

TEST_F(LocalizationMgrTest, ClearDropsEveryTableButKeepsTheLanguage) {
  LocalizationMgr::AddLanguage("c_french", "start", "Commencer");
  LocalizationMgr::ChangeLanguage(LanguageName::c_french);
  LocalizationMgr::Clear();
  EXPECT_FALSE(LocalizationMgr::IsInit());
  EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), "c_french");
  EXPECT_EQ(LocalizationMgr::GetString("start"), std::nullopt);
}

TEST_F(LocalizationMgrTest, DynamicKeyIsFormattedPerLanguageAndEachMissingLanguageIsAnError) {
  LocalizationMgr::AddLanguage("c_english", "points", "{0} points");
  log.clear();
  LocalizationMgr::DynamicAddKeyToAllLauguage("points", "points_5", "5");
  EXPECT_EQ(LocalizationMgr::GetString("points_5"), "5 points");
  const auto errors = log.lines(engine::LogLevel::Error);
  // Of the 13 languages only English has "points", so the other 12 fail. Their lines are identical
  // because they name the keys and the value but not the language.
  ASSERT_EQ(errors.size(), 12u);
  for (const std::string& line : errors) {
    EXPECT_EQ(line, "动态添加多语言出错originalKey: points,targetKey:points_5,targetvalue:5");
  }

  log.clear();
  LocalizationMgr::DynamicAddKeyToAllLauguage("points", "points_5", "6");
  // The second value, 6, is refused: a key made dynamically also keeps its first text.
  EXPECT_EQ(LocalizationMgr::GetString("points_5"), "5 points");
  EXPECT_EQ(log.count("动态添加多语言:重复添加了语言key值-->key:points_5"), 1);
}

TEST_F(LocalizationMgrTest, DynamicKeyFailsPerLanguageOnAMissingKeyOrABadFormat) {
  for (const LanguageName language : AllLanguageNames) {
    LocalizationMgr::AddLanguage(toString(language), "score", "{0} / {{max}}");
  }
  // "{1}" asks for a second argument where one is given, and "{0" is never closed. Only the Thai
  // text can be formatted.
  LocalizationMgr::AddLanguage("c_chs", "bad", "{1}");
  LocalizationMgr::AddLanguage("c_cht", "bad", "{0");
  LocalizationMgr::AddLanguage("c_thai", "bad", "ok {0}");
  log.clear();
  LocalizationMgr::DynamicAddKeyToAllLauguage("score", "score_3", "3");
  EXPECT_TRUE(log.lines(engine::LogLevel::Error).empty());
  // The doubled braces come out as single ones, and {0} becomes 3.
  EXPECT_EQ(LocalizationMgr::GetString("score_3"), "3 / {max}");

  LocalizationMgr::DynamicAddKeyToAllLauguage("bad", "bad_x", "x");
  // Two bad formats plus the ten languages that lack the key make 12 errors.
  EXPECT_EQ(log.lines(engine::LogLevel::Error).size(), 12u);
  LocalizationMgr::ChangeLanguage(LanguageName::c_thai);
  EXPECT_EQ(LocalizationMgr::GetString("bad_x"), "ok x");
}

TEST(LanguageName, NamesRoundTripInValueOrder) {
  ASSERT_EQ(AllLanguageNames.size(), 13u);
  for (std::size_t i = 0; i < AllLanguageNames.size(); ++i) {
    // A language's place in the array equals its enum value, so either can serve as an index.
    EXPECT_EQ(static_cast<std::size_t>(AllLanguageNames[i]), i);
    EXPECT_EQ(languageNamed(toString(AllLanguageNames[i])), AllLanguageNames[i]);
  }
  EXPECT_EQ(toString(LanguageName::c_indonesia), "c_indonesia");
  // Names are matched with their case, so upper case finds nothing.
  EXPECT_EQ(languageNamed("C_ENGLISH"), std::nullopt);
}

}  // namespace
