// Wrapping text into lines, with every character 10 pixels wide.

#include "backends/sdl/text_layout.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdltest {
namespace {

using engine::sdl::layoutLines;
using engine::sdl::segmentText;
using engine::sdl::TextLine;

// Wraps strings with a made-up measure, so that the expected line breaks can be counted by hand.
// layout() cuts a text into clusters, gives each a font number and has layoutLines break them,
// with the function below as its ruler; lineTexts() then flattens the lines for comparing. The
// table checks where lines break, the two tests after it the runs and widths of a line.
int tenPerCharacter(int, std::string_view utf8) {
  int count = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so 一 with its three
  // bytes is 10 wide. Combining marks do count: จุด is 30.
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count * 10;
}

std::vector<TextLine> layout(const std::string& text, int maxWidth, std::vector<int> fonts = {}) {
  const auto s = segmentText(text);
  // One font per cluster: missing entries become font 0, extra ones are cut off.
  fonts.resize(s.clusters.size(), 0);
  return layoutLines(s, fonts, maxWidth, tenPerCharacter);
}

// Each line's text, runs joined with "/".
std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string text;
    for (const auto& run : line.runs) text += (text.empty() ? "" : "/") + run.utf8;
    out.push_back(text);
  }
  return out;
}

struct WrapCase : enginetest::NamedCase {
  const char* text;
  int maxWidth;
  std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksWhereTheLineIsFull) {
  EXPECT_EQ(lineTexts(layout(GetParam().text, GetParam().maxWidth)), GetParam().lines);
}

// At width 35 three characters (30) fit and a fourth (40) does not, so longWord is cut inside the
// word.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        // The space at the end of a line does not count against its width.
        WrapCase{{"words"}, "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        WrapCase{{"exactFit"}, "aaa bbb", 70, {"aaa bbb"}},
        WrapCase{{"longWord"}, "abcdefghij xy", 35, {"abc", "def", "ghi", "j", "xy"}},
        WrapCase{{"noWrapWidth"}, "aaa bbb ccc", 0, {"aaa bbb ccc"}},
        WrapCase{{"lineBreaks"}, "ab\n\n  cd\n", 100, {"ab", "", "  cd", ""}},
        WrapCase{{"han"}, "一二三四五", 25, {"一二", "三四", "五"}},
        // A closing mark stays with the character before it, even onto the next line.
        WrapCase{{"closingMark"}, "一二。", 25, {"一", "二。"}},
        WrapCase{{"thai"}, "หาจุดต่าง", 30, {"หา", "จุด", "ต่า", "ง"}}),
    ::testing::PrintToStringParamName());

TEST(TextLayout, RunsFollowTheFontsAndLinesKnowTheirWidth) {
  const auto lines = layout("ab cd", 1000, {0, 0, 0, 1, 1});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  EXPECT_EQ(lines[0].runs[0].font, 0);
  EXPECT_EQ(lines[0].runs[0].utf8, "ab ");
  EXPECT_EQ(lines[0].runs[1].font, 1);
  EXPECT_EQ(lines[0].runs[1].utf8, "cd");
  EXPECT_EQ(lines[0].width, 50);
}

TEST(TextLayout, ClustersNoFontCanDrawAreLeftOut) {
  const auto lines = layout("abc", 1000, {0, -1, 0});
  // There is no "/" in "ac": a and c share one run, although the cluster between them was dropped.
  EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"ac"}));
  EXPECT_EQ(lines[0].width, 20);
}

}  // namespace
}  // namespace sdltest
