/*
 * Checks how ExcelDataMgr turns table bytes into a Table and copies its rows into the language
 * store. The first fixture hands bytes built in memory to LoadConfig; the second goes through an
 * engine's resource store. A load checks the header, reads the rows, and then fills
 * LocalizationMgr, so a failure at one stage must leave the later ones untouched. LocalizationMgr
 * is shared by the whole program, so both fixtures clear it before and after each test and start
 * in English.
 */
#include "table/excel_data_mgr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "localization/localization_mgr.h"
#include "table/table_error.h"
#include "table_bytes.h"
#include "testing/harness.h"

namespace {

using tabletest::Bytes;
using tabletest::kEnglishTag;
using tabletest::kIdTag;
using tabletest::kKoreanTag;
using tabletest::row;

class ExcelDataMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The messages are checked through `log`, so they need not clutter the test output.
    engine::log::setStderrEnabled(false);
    LocalizationMgr::Clear();
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  }
  void TearDown() override { LocalizationMgr::Clear(); }

  // Wraps a body in a header with the build id that the table code itself reports, so that the
  // load gets past the header check.
  static Bytes shippedBuild(const Bytes& body) {
    return tabletest::tableFile(table::Table::GetBuildID(), body);
  }

  // Leaves the language switched, so later lookups in the same test must name theirs or go through
  // this helper. An unknown key can be told from an empty text by the missing value.
  static std::optional<std::string> textIn(LanguageName language, std::string_view key) {
    LocalizationMgr::ChangeLanguage(language);
    return LocalizationMgr::GetString(key);
  }

  ExcelDataMgr mgr;
  engine::LogCapture log;
};

TEST_F(ExcelDataMgrTest, ConfigIsAbsentBeforeTheFirstLoad) {
  EXPECT_EQ(mgr.Config(), nullptr);
}

TEST_F(ExcelDataMgrTest, ImportsEveryRowIntoAllThirteenLanguages) {
  const Bytes body =
      Bytes()
          .append(row(
              Bytes().field(kIdTag, "start").field(kEnglishTag, "Start").field(0x60005, "开始")))
          .append(row(Bytes().field(kIdTag, "back").field(kEnglishTag, "Back")));
  mgr.LoadConfig(shippedBuild(body).data);
  ASSERT_NE(mgr.Config(), nullptr);
  EXPECT_EQ(mgr.Config()->language.size(), 2u);
  EXPECT_EQ(textIn(LanguageName::c_english, "start"), "Start");
  EXPECT_EQ(textIn(LanguageName::c_chs, "start"), "开始");
  EXPECT_EQ(textIn(LanguageName::c_english, "back"), "Back");
  for (const LanguageName language : AllLanguageNames) {
    // The row has an English cell and no other text, so for the other twelve languages this shows
    // that the key is added even without a cell.
    EXPECT_TRUE(textIn(language, "back").has_value()) << toString(language);
    EXPECT_EQ(log.count("获取配置表语言类型" + std::string(toString(language))), 1);
  }
  EXPECT_TRUE(log.lines(engine::LogLevel::Error).empty());
}

TEST_F(ExcelDataMgrTest, EmptyCellsBecomeEmptyTextsNotMissingOnes) {
  // Covers a row lacking one language, a row with nothing but an id, and a cell stored as an empty
  // string. A lookup must find the key in each case.
  const Bytes body = Bytes()
                         .append(row(Bytes().field(kIdTag, "no_korean").field(kEnglishTag, "Hi")))
                         .append(row(Bytes().field(kIdTag, "id_only")))
                         .append(row(Bytes().field(kIdTag, "written_empty").field(kKoreanTag, "")));
  mgr.LoadConfig(shippedBuild(body).data);
  EXPECT_EQ(textIn(LanguageName::c_korean, "no_korean"), "");
  EXPECT_EQ(textIn(LanguageName::c_english, "no_korean"), "Hi");
  EXPECT_EQ(textIn(LanguageName::c_korean, "written_empty"), "");
  for (const LanguageName language : AllLanguageNames) {
    EXPECT_EQ(textIn(language, "id_only"), "") << toString(language);
  }
  EXPECT_TRUE(log.lines(engine::LogLevel::Error).empty());
}

TEST_F(ExcelDataMgrTest, DuplicateIdKeepsTheFirstRowAndLogsOneLinePerLanguage) {
  const Bytes body = Bytes()
                         .append(row(Bytes().field(kIdTag, "menu").field(kEnglishTag, "Menu")))
                         .append(row(Bytes().field(kIdTag, "menu").field(kEnglishTag, "Other")));
  mgr.LoadConfig(shippedBuild(body).data);
  EXPECT_EQ(textIn(LanguageName::c_english, "menu"), "Menu");
  // The text counted here stops before the value, so it matches the line of every language. The
  // second row has text in English alone, so one of the 13 lines ends in "Other" and the rest have
  // an empty value.
  EXPECT_EQ(log.count("重复添加了语言key值-->key:menu,value:"), 13);
  EXPECT_EQ(log.count("重复添加了语言key值-->key:menu,value:Other"), 1);
}

TEST_F(ExcelDataMgrTest, ZeroRowsGiveAnEmptyTableNoLanguagesAndNoMessages) {
  mgr.LoadConfig(shippedBuild(Bytes()).data);
  ASSERT_NE(mgr.Config(), nullptr);
  EXPECT_TRUE(mgr.Config()->language.empty());
  // With no rows there is no language to add, so the store stays uninitialised although the load
  // succeeded.
  EXPECT_FALSE(LocalizationMgr::IsInit());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(ExcelDataMgrTest, HeaderOfAnotherBuildOrWithABadDigestIsReportedAndImportsNothing) {
  const Bytes body = row(Bytes().field(kIdTag, "start").field(kEnglishTag, "Start"));
  Bytes badDigest = shippedBuild(body);
  // Flips a single bit in the last byte of the file, enough for the digest and the content to
  // disagree.
  badDigest.data.back() ^= 0x20;
  const Bytes files[] = {
      tabletest::tableFile("00000000000000000000000000000000", body),
      badDigest,
      tabletest::tableFile(table::Table::GetBuildID(), body, 3),
      Bytes().string("XX").append(body),
  };
  for (const Bytes& file : files) {
    // Emptied for each file, so that the single entry expected below belongs to this load.
    log.clear();
    mgr.LoadConfig(file.data);
    // A refused file still leaves a table, just an empty one; null means that no load has got this
    // far.
    ASSERT_NE(mgr.Config(), nullptr);
    EXPECT_TRUE(mgr.Config()->language.empty());
    EXPECT_FALSE(LocalizationMgr::IsInit());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.entries()[0].message, "combine file crack!");
  }
}

// A well-formed header over a body the generator would never write: the error ends the load,
// the rows read before it stay in the table, and nothing reaches the language store.
TEST_F(ExcelDataMgrTest, ReadErrorPropagatesAndLeavesTheRowsReadSoFar) {
  // The id claims 50 bytes but the struct ends after 1, so the read fails at the struct's bound.
  Bytes broken = Bytes().int32(kIdTag).int32(50).raw({'x'});
  const Bytes body = Bytes()
                         .append(row(Bytes().field(kIdTag, "first")))
                         .int32(tabletest::kRowTag)
                         .structure(broken);
  EXPECT_THROW(mgr.LoadConfig(shippedBuild(body).data), tabfile::OutOfStructBound);
  ASSERT_NE(mgr.Config(), nullptr);
  // The broken row is not kept half read: one row is left, the one completed before it.
  ASSERT_EQ(mgr.Config()->language.size(), 1u);
  EXPECT_EQ(mgr.Config()->language[0].ID, "first");
  // The store is filled after the last row is read, so even the good first row has not reached it.
  EXPECT_FALSE(LocalizationMgr::IsInit());
}

// Loading through the resource store, as the game does at start.
class ExcelDataMgrStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationMgr::Clear();
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  }
  void TearDown() override { LocalizationMgr::Clear(); }

  static std::filesystem::path shippedResources() {
    // The folder that holds the config file serves as the resource root, so the manager finds the
    // asset by its name.
    return std::filesystem::path(PICPUZZLE_SHIPPED_CONFIG).parent_path();
  }
};

TEST_F(ExcelDataMgrStoreTest, InitOnFirstInstanceLoadsTheShippedTableOnce) {
  engine::testing::Harness::Options options;
  options.resourceRoots = {shippedResources()};
  engine::testing::Harness harness(options);
  EXPECT_EQ(ExcelDataMgr::InstanceNotAutoCreate(), nullptr);
  const auto mgr = ExcelDataMgr::Instance();
  ASSERT_NE(mgr->Config(), nullptr);
  const table::Table* loaded = mgr->Config();
  EXPECT_FALSE(loaded->language.empty());
  mgr->Init();
  // The same address shows that neither the second Init nor the second Instance call replaced the
  // table.
  EXPECT_EQ(ExcelDataMgr::Instance()->Config(), loaded);

  LocalizationMgr::ChangeLanguage(LanguageName::c_chs);
  EXPECT_EQ(LocalizationMgr::GetString("start"), "开始");
  LocalizationMgr::ChangeLanguage(LanguageName::c_english);
  // The key is itself an English sentence but differs from its text, so a lookup that merely
  // returned the key would fail here.
  EXPECT_EQ(LocalizationMgr::GetString("Find a different place in the picture"),
            "Find the difference between the two pictures");
  EXPECT_TRUE(harness.log().lines(engine::LogLevel::Error).empty());
}

TEST_F(ExcelDataMgrStoreTest, MissingConfigAssetIsAnErrorNamingIt) {
  const auto emptyRoot = std::filesystem::temp_directory_path() /
                         ("excel_data_mgr_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(emptyRoot);
  engine::testing::Harness::Options options;
  options.resourceRoots = {emptyRoot};
  engine::testing::Harness harness(options);
  ExcelDataMgr mgr;
  // Caught by hand because the message is checked too; an exception of another type would escape
  // and fail the test.
  try {
    mgr.InitData();
    // Records the failure without leaving the test, so that the folder is still removed at the
    // end.
    ADD_FAILURE() << "loaded a table from an empty store";
  } catch (const tabfile::MissingAsset& error) {
    EXPECT_NE(std::string_view(error.what()).find("\"Config\""), std::string_view::npos);
  }
  // The asset is looked up before a table is made, so the manager stays as it was before any load.
  EXPECT_EQ(mgr.Config(), nullptr);
  EXPECT_FALSE(LocalizationMgr::IsInit());
  std::filesystem::remove_all(emptyRoot);
}

}  // namespace
