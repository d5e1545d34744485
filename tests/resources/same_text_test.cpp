// The same bytes read as the same text in every reader of text: the table reader, the text
// file helpers and the asset config all decode through the engine's one UTF-8 decoder, with
// its rule for malformed input. The asset config names files, so a name that is not valid
// UTF-8 is refused rather than repaired into another name.

#include "core/file_helper.h"
#include "core/text_decoding.h"
#include "malformed_utf8.h"
#include "resources/asset_config.h"
#include "table/data_reader.h"
#include "table/memory_stream.h"
#include "table_bytes.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string fromTable(std::string_view bytes) {
  const tabletest::Bytes stored = tabletest::Bytes().string(bytes);
  tabfile::MemoryStream stream(stored.data);
  tabfile::DataReader reader(stream);
  return reader.ReadString();
}

std::optional<std::string> fromFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return Game::FileHelper::ReadText(file.string(), Game::FileHelper::LoadType::IO);
}

TEST(SameText, TheTableReaderAndTheTextFilesReadEveryCaseAlike) {
  engine::testing::Harness h;
  const auto file = h.dataDir() / "case.txt";
  for (const auto& c : utf8cases::kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromTable(c.bytes), c.text);
    EXPECT_EQ(fromFile(file, c.bytes), c.text);
  }
}

TEST(SameText, TheAssetConfigKeepsWellFormedNamesAndRefusesOthersNamingTheLine) {
  for (const auto& c : utf8cases::kCases) {
    SCOPED_TRACE(c.name);
    const std::string config = "first.png|ui\nUI/" + std::string(c.bytes) + ".png|ui\n";
    if (c.bytes == c.text) {
      auto entries = Game::AssetConfigTools::ParseConfig(config);
      ASSERT_TRUE(entries);
      ASSERT_EQ(entries->size(), 2u);
      EXPECT_EQ((*entries)[1].pathInResources, "UI/" + std::string(c.text) + ".png");
      continue;
    }
    try {
      Game::AssetConfigTools::ParseConfig(config);
      ADD_FAILURE() << "a path with malformed UTF-8 was taken";
    } catch (const Game::AssetConfigError& e) {
      EXPECT_EQ(e.line(), 2);
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
      // The message shows the name by the one rule, so the log line is valid UTF-8 too.
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
}

TEST(SameText, AnOverlongSpaceIsNotTrimmedAsOne) {
  // "C0 A0" would be U+00A0 if overlong forms were taken; it must not vanish from the name.
  EXPECT_THROW(Game::AssetConfigTools::ParseConfig("a.png\xC0\xA0|ui"), Game::AssetConfigError);
}

TEST(SameText, ABundleNameWithMalformedUtf8IsRefusedToo) {
  EXPECT_THROW(Game::AssetConfigTools::ParseConfig("a.png|u\xFFi"), Game::AssetConfigError);
}

}  // namespace
