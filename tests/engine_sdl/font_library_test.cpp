// Which installed font draws each script, and what happens when one is missing.

#include "backends/sdl/font_library.h"
#include "engine/log.h"
#include "engine/platform.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace sdltest {
namespace {

using engine::SystemLanguage;
using engine::sdl::FontFamilies;
using engine::sdl::FontLibrary;
using engine::sdl::segmentText;

struct FontCase : enginetest::NamedCase {
  const char* text;
  SystemLanguage language;
  const char* family;  // of every cluster of the text
};

class FontChoice : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override { engine::log::setStderrEnabled(false); }
  // The language is set through a free function and outlives the fixture, so a Thai or Chinese
  // case would otherwise pass its language on to the tests that run after it.
  void TearDown() override { engine::platform::setSystemLanguage(SystemLanguage::English); }
};

TEST_P(FontChoice, EachScriptGetsItsFamily) {
  const FontCase& c = GetParam();
  engine::platform::setSystemLanguage(c.language);
  // Starts before the library is built, so that a warning logged during its construction is caught
  // too.
  engine::LogCapture log;
  FontLibrary fonts;
  const auto text = segmentText(c.text);
  // One id comes back per cluster, in the same order, which lets the loop use one index for both.
  const auto ids = fonts.chooseFonts(text, false, 32);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // A negative id stands for no font; ASSERT stops here so that family() and font() below are
    // asked only about real ids.
    ASSERT_GE(ids[i], 0) << "cluster " << i;
    EXPECT_EQ(fonts.family(ids[i]), c.family)
        << "cluster " << i << ": " << text.utf8(text.clusters[i]);
    EXPECT_NE(fonts.font(ids[i], 32), nullptr);
  }
  EXPECT_TRUE(log.lines(engine::LogLevel::Warning).empty());
}

// Han characters alone do not settle the family: the two Chinese rows share 找出 and differ by
// language. Kana or Hangul in the text do, so the Japanese and Korean rows get their own families
// under English.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FontChoice,
    ::testing::Values(
        FontCase{{"english"}, "Find it!", SystemLanguage::English, "Noto Sans"},
        FontCase{{"vietnamese"}, "Tìm điểm khác", SystemLanguage::Vietnamese, "Noto Sans"},
        FontCase{{"russian"}, "Найдите отличие", SystemLanguage::Russian, "Noto Sans"},
        // Spaces (and digits, where the font has them) inside Thai or CJK text keep to its
        // font.
        FontCase{{"thai"}, "หาภาพ สองภาพ", SystemLanguage::Thai, "Noto Sans Thai"},
        FontCase{
            {"simplified"}, "找出 2 张", SystemLanguage::ChineseSimplified, "Noto Sans CJK SC"},
        FontCase{
            {"traditional"}, "找出兩張", SystemLanguage::ChineseTraditional, "Noto Sans CJK TC"},
        FontCase{{"japanese"}, "違いを見つけよう", SystemLanguage::English, "Noto Sans CJK JP"},
        FontCase{{"korean"}, "다른 곳", SystemLanguage::English, "Noto Sans CJK KR"}),
    ::testing::PrintToStringParamName());

TEST(FontLibrary, MixedTextSwitchesFontPerScript) {
  engine::platform::setSystemLanguage(SystemLanguage::English);
  FontLibrary fonts;
  // Three clusters from three scripts: with English set and no kana or Hangul beside it, the Han
  // character takes the Simplified Chinese family.
  const auto ids = fonts.chooseFonts(segmentText("Aก中"), true, 20);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(fonts.family(ids[0]), "Noto Sans");
  EXPECT_EQ(fonts.family(ids[1]), "Noto Sans Thai");
  EXPECT_EQ(fonts.family(ids[2]), "Noto Sans CJK SC");
  EXPECT_NE(fonts.font(ids[0], 20), nullptr);
}

TEST(FontLibrary, AMissingFamilyIsReportedOnceAndItsTextDrawnWithAnother) {
  engine::log::setStderrEnabled(false);
  engine::LogCapture log;
  auto families = FontFamilies::noto();
  // Only the Thai entry is replaced, so Noto Sans is still there to fall back on.
  families.names[static_cast<int>(engine::sdl::FontFace::Thai)] = "Picpuzzle No Such Family";
  FontLibrary fonts(families);
  // The rounds pass false, false and true as the second argument, and the single warning must hold
  // across all three.
  for (int i = 0; i < 3; ++i) {
    const auto ids = fonts.chooseFonts(segmentText("หาภาพ"), i == 2, 24);
    for (int id : ids) EXPECT_EQ(fonts.family(id), "Noto Sans");
  }
  EXPECT_EQ(log.count("\"Picpuzzle No Such Family\" is not installed"), 1);
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
}

TEST(FontLibrary, WithNoFontAtAllTextsAreLeftOutWithAWarning) {
  engine::log::setStderrEnabled(false);
  engine::LogCapture log;
  FontFamilies none;
  for (auto& name : none.names) name = "Picpuzzle No Such Family";
  FontLibrary fonts(none);
  const auto ids = fonts.chooseFonts(segmentText("abc"), false, 24);
  // Each letter gets its own -1, and font() answers that id with null.
  EXPECT_EQ(ids, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(fonts.font(-1, 24), nullptr);
  EXPECT_TRUE(log.contains("no font for texts is installed"));
}

}  // namespace
}  // namespace sdltest
