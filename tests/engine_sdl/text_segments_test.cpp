// Clusters, scripts and line-break opportunities of the game's texts.

#include "backends/sdl/text_segments.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdltest {
namespace {

using engine::sdl::Script;
using engine::sdl::segmentText;

// The text's clusters as UTF-8, with "|" before each one a line may start with.
std::string breaks(const std::string& text) {
  const auto s = segmentText(text);
  std::string out;
  for (const auto& c : s.clusters) {
    // The mark goes before the cluster, so a space stays at the end of the line it closes, as in
    // "Find |the".
    if (c.breakBefore) out += "|";
    // A newline is written as a backslash and an n. In the newlines case \r\n comes out as one
    // such pair with no break inside, so it is a single cluster, and the \n after it is another,
    // on an empty line.
    out += c.newline ? "\\n" : s.utf8(c);
  }
  return out;
}

std::vector<std::string> clusters(const std::string& text) {
  const auto s = segmentText(text);
  std::vector<std::string> out;
  for (const auto& c : s.clusters) out.push_back(s.utf8(c));
  return out;
}

struct BreakCase : enginetest::NamedCase {
  const char* text;
  const char* expected;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FallWhereTheScriptAllows) {
  EXPECT_EQ(breaks(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaks,
    ::testing::Values(BreakCase{{"latin"}, "Find the  difference", "Find |the  |difference"},
                      BreakCase{{"cyrillic"}, "Найдите отличие", "Найдите |отличие"},
                      BreakCase{{"chinese"}, "找出，不同。", "找|出，|不|同。"},
                      BreakCase{{"brackets"}, "（找）出", "（找）|出"},
                      BreakCase{{"japanese"}, "違いを見つけよう", "違|い|を|見|つ|け|よ|う"},
                      BreakCase{{"smallKana"}, "ちょっと", "ちょっ|と"},
                      BreakCase{{"korean"}, "다른 곳을", "다|른 |곳|을"},
                      BreakCase{{"thaiWords"}, "หาจุดต่าง ภาพ", "หา|จุด|ต่าง |ภาพ"},
                      BreakCase{{"thaiSentence"}, "แตะที่ภาพ", "แตะ|ที่|ภาพ"},
                      BreakCase{{"germanHyphen"}, "Spiel-Ende", "Spiel-|Ende"},
                      BreakCase{{"noBreakSpace"}, "10\u00a0km", "10\u00a0km"},
                      BreakCase{{"latinNextToHan"}, "Level 3关", "Level |3|关"},
                      BreakCase{{"newlines"}, "a\nb\r\n\nc", "a\\n|b\\n|\\n|c"}),
    ::testing::PrintToStringParamName());

// The escape \x81 ends before the t only because t is not a hex digit; a letter from a to f there
// would be read as part of it.
TEST(TextSegments, MarksStayWithTheirCharacter) {
  // Vietnamese with a combining accent, Thai marks above and below and a leading vowel,
  // and a Japanese voiced mark written apart.
  EXPECT_EQ(clusters("e\xCC\x81t"), (std::vector<std::string>{"e\xCC\x81", "t"}));
  // ท with the vowel and tone mark above it is one cluster; เ is written before its consonant, so
  // it is joined to the ก that follows.
  EXPECT_EQ(clusters("ที่เก"), (std::vector<std::string>{"ที่", "เก"}));
  EXPECT_EQ(clusters("ทำ"), (std::vector<std::string>{"ทำ"}));
  EXPECT_EQ(clusters("か\xE3\x82\x99"), (std::vector<std::string>{"か\xE3\x82\x99"}));
}

TEST(TextSegments, ScriptsDecideTheFontFamily) {
  // Nine clusters, nine scripts: Cyrillic д is expected as Latin, the space and the digit as
  // Common, and Han, kana and Hangul all as Cjk.
  const auto s = segmentText("Aд ệ1ก中あ한");
  std::vector<Script> scripts;
  for (const auto& c : s.clusters) scripts.push_back(c.script);
  EXPECT_EQ(scripts, (std::vector<Script>{Script::Latin, Script::Latin, Script::Common,
                                          Script::Latin, Script::Common, Script::Thai, Script::Cjk,
                                          Script::Cjk, Script::Cjk}));
  // Script::Cjk does not tell kana or Hangul from Han, so these flags say it for the text as a
  // whole; Han alone leaves hasKana false.
  EXPECT_TRUE(s.hasKana);
  EXPECT_TRUE(s.hasHangul);
  EXPECT_FALSE(segmentText("找不同").hasKana);
}

}  // namespace
}  // namespace sdltest
