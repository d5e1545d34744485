// tabledump of the table the game ships with, as the build produced it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/file_io.h"
#include "run_command.h"
#include "table/table_schema.h"

namespace {

// Every text the game shows.
const std::vector<std::string> kGameKeys = {
    "Find a different place in the picture",
    "Follow the prompts to find the different categories of pictures",
    "Find the different number of pictures",
    "Turn over the cards and match the same pattern",
    "fruit",
    "vegetable",
    "mammal",
    "fish",
    "bird",
    "game_title",
    "menu_timed_run",
    "menu_single",
    "menu_levels",
    "menu_more",
    "timed_title",
    "timed_rules",
    "how_to_play",
    "tip_title",
    "tip_body",
    "start",
    "back",
    "levels_title",
    "level_locked",
    "single_title",
    "single_rules",
    "countdown_ready",
    "hud_time",
    "hud_to_solve",
    "category_find",
    "count_find",
    "result_right",
    "result_accuracy",
    "result_average",
    "result_streak",
    "result_won",
    "result_lost",
    "replay",
    "next_level",
    "menu",
    "more_title",
    "odd_one_out",
    "sum_question",
    "ad_label",
    "ad_close",
    "ad_reward",
    "penalty_seconds",
    "ad_rewarded",
    "ad_reward_in",
    "level_label",
};

// These are the JSON keys looked up in each dumped row, so they must match the dump's spelling.
// Their order does not matter, because each one is found by name.
const std::vector<std::string> kLanguages = {
    "c_english",   "c_portuguese", "c_russian", "c_spanish", "c_chs",
    "c_cht",       "c_japanese",   "c_korean",  "c_thai",    "c_vietnamese",
    "c_indonesia", "c_french",     "c_german",
};

// Parses the tool's output as JSON, indexes its rows by ID, then looks up each key in each
// language. Extra rows in the table pass unnoticed; a missing or repeated one fails.
TEST(Tabledump, ShippedTableIsOkAndHasEveryGameTextInEveryLanguage) {
  const auto result = testsupport::runCommand(PICPUZZLE_TABLEDUMP);
  // Stops here on a failed run, so that the tool's own output is reported instead of a JSON parse
  // exception.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dump = nlohmann::json::parse(result.output);
  EXPECT_EQ(dump.at("state"), "OK");
  EXPECT_EQ(dump.at("buildId"), table::Table::GetBuildID());

  std::map<std::string, nlohmann::json> rows;
  // emplace leaves an existing entry alone and returns false in second, which is how a repeated ID
  // shows up.
  for (const auto& row : dump.at("rows")) {
    EXPECT_TRUE(rows.emplace(row.at("ID").get<std::string>(), row).second)
        << "duplicate ID " << row.at("ID");
  }
  for (const std::string& key : kGameKeys) {
    const auto found = rows.find(key);
    // This must be an ASSERT: the loop below dereferences found, which is undefined for end().
    ASSERT_NE(found, rows.end()) << "missing key " << key;
    for (const std::string& language : kLanguages) {
      // at() throws when the language is absent from the row and get throws when it is not a
      // string, so both fail the test, just as an empty text does.
      EXPECT_FALSE(found->second.at(language).get<std::string>().empty())
          << key << " has no " << language << " text";
    }
  }
}

// Gives each test a scratch directory named after the process id, so test processes running at the
// same time do not overwrite each other's table.bytes.
class TabledumpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("tabledump_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the bytes to a file and runs the tool on it. Standard error is merged into the output
  // so that tests can search error messages too. The write is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  testsupport::CommandResult dump(const std::vector<std::uint8_t>& bytes) {
    const auto file = dir_ / "table.bytes";
    EXPECT_TRUE(engine::files::writeAtomically(file, bytes));
    return testsupport::runCommand(std::string(PICPUZZLE_TABLEDUMP) + " " + file.string() +
                                   " 2>&1");
  }

  std::filesystem::path dir_;
};

TEST_F(TabledumpFile, HeaderOfAnotherBuildPrintsTheStateWithoutRowsAndExitsOne) {
  auto shipped = engine::files::readAll(PICPUZZLE_SHIPPED_CONFIG);
  ASSERT_TRUE(shipped);
  // The build id is the third field: after "TT" (4 + 2 bytes) and the version (4), its length.
  (*shipped)[14] = (*shipped)[14] == '0' ? '1' : '0';
  const auto result = dump(*shipped);
  EXPECT_EQ(result.exitCode, 1);
  const auto json = nlohmann::json::parse(result.output);
  EXPECT_EQ(json.at("state"), "InvalidType");
  // Only one character was swapped, so the stored id keeps its length and is still printed in
  // full.
  EXPECT_EQ(json.at("buildId").get<std::string>().size(), 32u);
  EXPECT_FALSE(json.contains("rows"));
}

TEST_F(TabledumpFile, CutOffFileIsAReadErrorExitingTwo) {
  // The length prefix, little-endian 2, promises two bytes but only 'T' follows, so the read runs
  // one byte past the end.
  const auto result = dump({0x02, 0x00, 0x00, 0x00, 'T'});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("Out of struct bound"), std::string::npos) << result.output;
}

}  // namespace
