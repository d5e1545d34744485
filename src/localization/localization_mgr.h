#pragma once
// LocalizationMgr: the static language store. For each language (by its LanguageName text) a
// table from text key to text, the current language, the choice of language from the device's
// system language, and the OnLocalLize notification that tells localized texts to refresh.
//
// The store is created empty, with "c_english" current, on first use and lives for the whole
// process. Tables only grow; Clear() drops them all at once. Main thread only, apart from
// OnLocalLize, whose list may be changed from anywhere.

#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/platform.h"
#include "localization/language_name.h"

class LocalizationMgr {
 public:
  LocalizationMgr() = delete;

  // Drops every language table; the current language stays.
  static void Clear();
  // Whether at least one language is stored.
  static bool IsInit();

  static std::string GetCurrentLanguageName();
  static LanguageName GetCurrentLanguageType();
  // Switches the current language without notifying anyone: texts on screen keep their string
  // until they are refreshed.
  static void ChangeLanguage(LanguageName name);

  // The key's text in the current language. Absent (with an error line naming the key) when
  // that language has no table or the table has no such key; there is no fallback to another
  // language here.
  static std::optional<std::string> GetString(std::string_view key);

  // Adds `key` -> `value` to the table of the language named `LanguageType`, creating the table
  // on first use. A key already there keeps its first text; the duplicate is logged.
  static void AddLanguage(std::string_view LanguageType, std::string_view key,
                          std::string_view value);

  // Adds `targetKey` to every language, with that language's text of `originalKey` as a
  // composite format string whose {0} becomes `targetvalue`. Each language succeeds or fails on
  // its own; a failure is an error line and the next language goes on.
  static void DynamicAddKeyToAllLauguage(std::string_view originalKey, std::string_view targetKey,
                                         std::string_view targetvalue);

  // Chooses the current language from the device's system language (see
  // languageForSystemLanguage), unless the player chose one (SetPlayerLanguage): that choice
  // wins. When the system language differs from the one seen last, the new one is logged; when
  // moreover `isFirst` is false, the change is logged and OnLocalLize is invoked.
  static void CheckSystemLanguage(bool isFirst);

  // The language the player chose in the game, which wins over the device's from now on
  // (absent: the device's decides again). It becomes the current language at once, without a
  // notification, as ChangeLanguage does.
  static void SetPlayerLanguage(std::optional<LanguageName> language);

  // Raised when the language changes under a running game; localized texts subscribe while
  // they are enabled.
  static engine::Event<>& OnLocalLize();

 private:
  struct Store;
  static Store& store();
};

// The language a device language selects: absent for Hebrew, which keeps the current
// language; "c_english" for every language the table has no column for, and for German, which
// the device never selects.
std::optional<LanguageName> languageForSystemLanguage(engine::SystemLanguage systemLanguage);
