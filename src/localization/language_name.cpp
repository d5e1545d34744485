/*
 * Converts between LanguageName values and their texts through one table in which the position is
 * the value. A new language needs its text at the matching position here, or toString() and
 * languageNamed() disagree with the enum.
 */
#include "localization/language_name.h"

#include <algorithm>

namespace {

// Indexed by value.
constexpr std::array<std::string_view, AllLanguageNames.size()> kNames = {
    "c_english", "c_chs",        "c_cht",       "c_japanese", "c_korean",
    "c_thai",    "c_vietnamese", "c_indonesia", "c_spanish",  "c_portuguese",
    "c_french",  "c_russian",    "c_german",
};

}  // namespace

// The cast turns a negative value into a huge index, so one comparison rejects both ends of the
// range.
std::string_view toString(LanguageName language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kNames.size() ? kNames[index] : std::string_view("unknown language");
}

std::optional<LanguageName> languageNamed(std::string_view name) {
  const auto found = std::find(kNames.begin(), kNames.end(), name);
  if (found == kNames.end()) {
    return std::nullopt;
  }
  return static_cast<LanguageName>(found - kNames.begin());
}
