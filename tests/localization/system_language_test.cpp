/*
 * Runs languageForSystemLanguage over a table of device languages and compares each answer with
 * the expected game language.
 */
#include <gtest/gtest.h>

#include "localization/localization_mgr.h"

namespace {

using engine::SystemLanguage;

TEST(SystemLanguageMapping, ChoosesTheGamesLanguageForEachDeviceLanguage) {
  struct Case {
    SystemLanguage device;
    // An empty optional means that no language is chosen, which is different from choosing
    // English.
    std::optional<LanguageName> chosen;
  };
  // Plain Chinese counts as simplified. Afrikaans, Ukrainian and Unknown fall back to English,
  // while Hebrew gives no choice, so CheckSystemLanguage leaves the current language alone.
  const Case cases[] = {
      {SystemLanguage::Chinese, LanguageName::c_chs},
      {SystemLanguage::ChineseSimplified, LanguageName::c_chs},
      {SystemLanguage::ChineseTraditional, LanguageName::c_cht},
      {SystemLanguage::Japanese, LanguageName::c_japanese},
      {SystemLanguage::Korean, LanguageName::c_korean},
      {SystemLanguage::Thai, LanguageName::c_thai},
      {SystemLanguage::Vietnamese, LanguageName::c_vietnamese},
      {SystemLanguage::Indonesian, LanguageName::c_indonesia},
      {SystemLanguage::Spanish, LanguageName::c_spanish},
      {SystemLanguage::Portuguese, LanguageName::c_portuguese},
      {SystemLanguage::French, LanguageName::c_french},
      {SystemLanguage::Russian, LanguageName::c_russian},
      // German has a column but is never chosen from the device.
      {SystemLanguage::German, LanguageName::c_english},
      {SystemLanguage::English, LanguageName::c_english},
      {SystemLanguage::Afrikaans, LanguageName::c_english},
      {SystemLanguage::Ukrainian, LanguageName::c_english},
      {SystemLanguage::Unknown, LanguageName::c_english},
      {SystemLanguage::Hebrew, std::nullopt},
  };
  for (const Case& c : cases) {
    // The device's number is printed because all rows share this one check and a failure would not
    // tell which row it was.
    EXPECT_EQ(languageForSystemLanguage(c.device), c.chosen) << static_cast<int>(c.device);
  }
}

}  // namespace
