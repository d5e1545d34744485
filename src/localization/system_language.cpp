/*
 * Maps the device's language to one of the game's languages. CheckSystemLanguage() makes the
 * result the current language, and takes an absent result as the order to leave the current one in
 * place.
 */
#include "localization/localization_mgr.h"

std::optional<LanguageName> languageForSystemLanguage(engine::SystemLanguage systemLanguage) {
  using engine::SystemLanguage;
  switch (systemLanguage) {
    // Chinese without a stated script is treated as simplified.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return LanguageName::c_chs;
    case SystemLanguage::ChineseTraditional:
      return LanguageName::c_cht;
    case SystemLanguage::Japanese:
      return LanguageName::c_japanese;
    case SystemLanguage::Korean:
      return LanguageName::c_korean;
    case SystemLanguage::Thai:
      return LanguageName::c_thai;
    case SystemLanguage::Vietnamese:
      return LanguageName::c_vietnamese;
    case SystemLanguage::Indonesian:
      return LanguageName::c_indonesia;
    case SystemLanguage::Spanish:
      return LanguageName::c_spanish;
    case SystemLanguage::Portuguese:
      return LanguageName::c_portuguese;
    case SystemLanguage::French:
      return LanguageName::c_french;
    case SystemLanguage::Russian:
      return LanguageName::c_russian;
    // Needs its own case, because the default would switch the game to English.
    case SystemLanguage::Hebrew:
      return std::nullopt;
    // Also takes system languages not listed above; Afrikaans, for example, gives c_english.
    default:
      // German included: the game never selects c_german from the device.
      return LanguageName::c_english;
  }
}
