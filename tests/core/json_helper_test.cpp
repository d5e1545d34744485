/*
 * Checks that JsonHelper turns objects into text or files and back, in JSON and in MessagePack,
 * mostly with one small struct. A round trip has to compare equal and log nothing. Malformed input
 * gives null and one warning that names the wanted type, while empty input, absent files and null
 * pointers give null silently. A failed file write is logged at information level only.
 */
#include "core/json_helper.h"
#include "file_text.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

using JsonUtil::JsonHelper;
using Lib = JsonHelper::JsonLib;

struct LevelScore {
  int level = 0;
  std::string name;
  std::vector<double> times;
  bool operator==(const LevelScore&) const = default;
};
// Generates the conversions both ways. Reading requires each listed field, so a document with only
// a level is an error and not a partly filled object.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelScore, level, name, times)

const LevelScore kScore{3, "小猫", {1.5, 0.25}};

TEST(JsonHelper, WritesAnObjectByItsFieldNames) {
  engine::testing::Harness h;
  EXPECT_EQ(JsonHelper::ToJson(kScore), R"({"level":3,"name":"小猫","times":[1.5,0.25]})");
  const auto file = h.dataDir() / "score.json";
  ASSERT_TRUE(JsonHelper::ToJsonFile(kScore, file.string()));
  // Files get an indented form with a closing newline, unlike the compact text above.
  EXPECT_EQ(fileText(file),
            "{\n  \"level\": 3,\n  \"name\": \"小猫\",\n  \"times\": [\n    1.5,\n"
            "    0.25\n  ]\n}\n");
  EXPECT_TRUE(h.log().entries().empty());
}

TEST(JsonHelper, BothFormatsGoThereAndBackThroughTextAndFiles) {
  engine::testing::Harness h;
  for (Lib lib : {Lib::Json, Lib::MessagePack}) {
    SCOPED_TRACE(static_cast<int>(lib));
    auto text = JsonHelper::ToJson(kScore, lib);
    ASSERT_TRUE(text);
    EXPECT_EQ(JsonHelper::ToObject<LevelScore>(*text, lib), kScore);
    // The format is part of the name, so neither format can read back the other's file.
    const auto file = h.dataDir() / ("score" + std::to_string(static_cast<int>(lib)));
    ASSERT_TRUE(JsonHelper::ToJsonFile(kScore, file.string(), lib));
    EXPECT_EQ(JsonHelper::ToObjectWithPath<LevelScore>(file.string(), lib), kScore);
  }
  // MessagePack is its own format: a map of three, "level", 3, ...
  auto packed = JsonHelper::ToJson(kScore, Lib::MessagePack);
  // 0x83 opens a map of three entries, 0xA5 a string of five bytes, and 0x03 is the number itself:
  // 1 + 1 + 5 + 1 = 8 bytes.
  EXPECT_EQ(packed->substr(0, 8), "\x83\xA5level\x03");
  EXPECT_TRUE(h.log().entries().empty());
}

TEST(JsonHelper, BadInputIsNullAndOneWarningNamingTheType) {
  struct Case {
    const char* what;
    std::string input;
    Lib lib;
  };
  // 0x91 is an array of one element and 0xC0 is nil, so this is a complete document of 100000
  // nested arrays; only its depth can make it fail.
  std::string deepPack(100000, '\x91');
  deepPack += '\xC0';
  // Among the cases, the 0xDB header announces a string of 4294967295 bytes with just two
  // following, so the announced length must be checked against the input.
  for (const Case& c : std::vector<Case>{
           {"an unclosed object", "{\"level\": 3", Lib::Json},
           {"a bare word", "nul", Lib::Json},
           {"text after the document", "{} x", Lib::Json},
           {"a field of the wrong type", R"({"level":"three","name":"","times":[]})", Lib::Json},
           {"a missing field", R"({"level":3})", Lib::Json},
           {"a document of the wrong kind", "[1, 2]", Lib::Json},
           {"deep nesting", std::string(100000, '['), Lib::Json},
           {"an unused MessagePack byte", "\xC1", Lib::MessagePack},
           {"cut-off MessagePack", "\x83\xA5lev", Lib::MessagePack},
           {"a string longer than the input", std::string("\xDB\xFF\xFF\xFF\xFF", 5) + "ab",
            Lib::MessagePack},
           {"deep MessagePack nesting", deepPack, Lib::MessagePack},
       }) {
    SCOPED_TRACE(c.what);
    // A new harness per case starts with an empty log, which the counts of one below depend on.
    engine::testing::Harness h;
    EXPECT_EQ(JsonHelper::ToObject<LevelScore>(c.input, c.lib), std::nullopt);
    auto warnings = h.log().lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The name is matched in two pieces, so a namespace printed before LevelScore does not matter.
    EXPECT_NE(warnings[0].find("JsonHelper : ToObject<"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("LevelScore>() failed: "), std::string::npos) << warnings[0];
    EXPECT_EQ(h.log().entries().size(), 1u);
  }
}

TEST(JsonHelper, NestingIsAllowedUpToTheLimit) {
  engine::testing::Harness h;
  // Reading into a generic json value leaves depth as the only thing that can fail: 256 nested
  // arrays are accepted, and one more pair of brackets around them is refused.
  const int depth = JsonHelper::kMaxDepth;
  const std::string deepest = std::string(depth, '[') + std::string(depth, ']');
  auto parsed = JsonHelper::ToObject<nlohmann::json>(deepest);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->dump(), deepest);
  EXPECT_FALSE(JsonHelper::ToObject<nlohmann::json>("[" + deepest + "]"));
  EXPECT_TRUE(h.log().contains("nested deeper than 256 levels"));
}

TEST(JsonHelper, NothingToReadOrWriteIsNullWithoutALogLine) {
  engine::testing::Harness h;
  EXPECT_FALSE(JsonHelper::ToObject<LevelScore>(""));
  EXPECT_FALSE(JsonHelper::ToObject<LevelScore>("", Lib::MessagePack));
  EXPECT_FALSE(JsonHelper::ToObjectWithPath<LevelScore>(""));
  // An absent file is silent here, whereas FileHelper::ReadText warns about one.
  EXPECT_FALSE(JsonHelper::ToObjectWithPath<LevelScore>((h.dataDir() / "absent").string()));
  EXPECT_FALSE(JsonHelper::ToJson(std::shared_ptr<LevelScore>()));
  EXPECT_FALSE(JsonHelper::ToJson(std::optional<LevelScore>()));
  // A filled pointer is written as the object it points to, with nothing around it.
  EXPECT_EQ(JsonHelper::ToJson(std::make_shared<LevelScore>(kScore)), JsonHelper::ToJson(kScore));
  EXPECT_FALSE(JsonHelper::ToJsonFile(kScore, ""));
  EXPECT_FALSE(
      JsonHelper::ToJsonFile(std::shared_ptr<LevelScore>(), (h.dataDir() / "null.json").string()));
  // The null is refused before the file is opened, so not even an empty file is left.
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "null.json"));
  EXPECT_TRUE(h.log().entries().empty());
}

TEST(JsonHelper, TextThatIsNotUtf8CannotBeWrittenAsJson) {
  engine::testing::Harness h;
  // The byte 0xFF cannot occur in UTF-8, so JSON output has to fail on this name.
  LevelScore broken{1, "\xFF", {}};
  EXPECT_FALSE(JsonHelper::ToJson(broken));
  EXPECT_EQ(h.log().lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(JsonHelper::ToJson(broken, Lib::MessagePack)) << "MessagePack keeps bytes";
}

TEST(JsonHelper, AFailedFileWriteIsAnInformationLine) {
  engine::testing::Harness h;
  // The folder does not exist and is not created, so opening the file fails.
  const auto file = h.dataDir() / "missing" / "score.json";
  EXPECT_FALSE(JsonHelper::ToJsonFile(kScore, file.string()));
  ASSERT_EQ(h.log().entries().size(), 1u);
  EXPECT_EQ(h.log().entries()[0].level, engine::LogLevel::Info);
  EXPECT_NE(h.log().entries()[0].message.find("score.json"), std::string::npos);
}

}  // namespace
