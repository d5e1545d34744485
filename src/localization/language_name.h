#pragma once
// The languages of the language table. A language is known in the store, and in the table's
// columns, by the text of its name ("c_english", ...).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class LanguageName : std::int32_t {
  c_english = 0,
  c_chs = 1,
  c_cht = 2,
  c_japanese = 3,
  c_korean = 4,
  c_thai = 5,
  c_vietnamese = 6,
  c_indonesia = 7,
  c_spanish = 8,
  c_portuguese = 9,
  c_french = 10,
  c_russian = 11,
  c_german = 12,
};

// Every language, in value order.
inline constexpr std::array<LanguageName, 13> AllLanguageNames = {
    LanguageName::c_english,    LanguageName::c_chs,       LanguageName::c_cht,
    LanguageName::c_japanese,   LanguageName::c_korean,    LanguageName::c_thai,
    LanguageName::c_vietnamese, LanguageName::c_indonesia, LanguageName::c_spanish,
    LanguageName::c_portuguese, LanguageName::c_french,    LanguageName::c_russian,
    LanguageName::c_german,
};

// The language's name, for example "c_chs".
std::string_view toString(LanguageName language);

// The language with that exact name, if there is one.
std::optional<LanguageName> languageNamed(std::string_view name);
