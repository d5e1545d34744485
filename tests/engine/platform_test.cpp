// Platform facts read from the system: the language of a locale name or language tag.

#include "engine/platform.h"

#include <gtest/gtest.h>

namespace {

using engine::SystemLanguage;

// The cases pin the order of the decision for Chinese: a script wins, then the territory, and
// plain "zh" is simplified. So "zh_TW" is traditional but "zh_Hans_TW" simplified. Both separators
// work, the letter case of the script does not matter, and an encoding after a dot or a modifier
// after an at sign is ignored.
TEST(LanguageFromLocale, ReadsTheLanguageAndForChineseItsScriptOrTerritory) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"pt_BR", SystemLanguage::Portuguese},
      {"th", SystemLanguage::Thai},
      {"C", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh-HK", SystemLanguage::ChineseTraditional},
      {"zh_MO@euro", SystemLanguage::ChineseTraditional},
      // A script subtag decides, whatever the territory.
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"zh_Hant_HK", SystemLanguage::ChineseTraditional},
      {"zh-hant-cn", SystemLanguage::ChineseTraditional},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-Hans-CN", SystemLanguage::ChineseSimplified},
      {"zh_Hans_TW", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK.UTF-8", SystemLanguage::ChineseSimplified},
  };
  for (auto [locale, language] : cases) {
    // The quotes around the name make the empty one visible when a case fails.
    EXPECT_EQ(engine::platform::languageFromLocale(locale), language) << '"' << locale << '"';
  }
}

}  // namespace
