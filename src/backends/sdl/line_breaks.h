#pragma once
// Where a wrapped line may start, by the Unicode line breaking algorithm (UAX #14, through
// libunibreak) with Chinese, Japanese and Korean rules by the text's script, and by libthai's
// dictionary between the words of Thai, which is written without spaces.

#include <string_view>
#include <vector>

namespace engine::sdl {

// Rules for the breaks between ideographs and kana and around their punctuation.
enum class BreakLanguage { Other, Chinese, Japanese, Korean };

// For each code point of `text`, whether a line may start there after wrapping (never at 0).
// A line break in the text is not an opportunity: it ends its line anyway.
std::vector<bool> lineStarts(std::u32string_view text, BreakLanguage language);

}  // namespace engine::sdl
