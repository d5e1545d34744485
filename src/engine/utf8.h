#pragma once
// UTF-8, decoded and encoded in this one place for the whole program: the table reader, the
// text files, the asset configuration and the text drawing all read bytes through it, so the
// same bytes are the same text everywhere.
//
// Malformed input follows the Unicode Standard's recommended practice (chapter 3, "U+FFFD
// Substitution of Maximal Subparts"): each maximal subpart of an ill-formed sequence becomes
// one U+FFFD. A maximal subpart is the longest start of a well-formed sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF) that is cut short, or else one byte. So
// "E0 80 80" is three U+FFFD (E0 cannot be followed by 80), "E1 80 41" one U+FFFD then "A",
// and "C0 A0" two U+FFFD, never a space.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character starting at byte `at` of `bytes` (at < bytes.size()): its code point and the
// bytes it takes; a maximal ill-formed subpart is U+FFFD over its bytes, with `wellFormed` false.
struct Utf8Char {
  char32_t codepoint;
  std::size_t length;
  bool wellFormed;
};
Utf8Char decodeUtf8At(std::string_view bytes, std::size_t at);

// `bytes` as well-formed UTF-8, by the rule above (the same bytes when they already are).
std::string toValidUtf8(std::string_view bytes);
std::string toValidUtf8(std::span<const std::uint8_t> bytes);
bool isValidUtf8(std::string_view bytes);
// The code points of `bytes`, by the rule above.
std::u32string decodeUtf8(std::string_view bytes);

// Appends `c` as UTF-8; a surrogate or a value above U+10FFFF is not a character and is
// written as U+FFFD instead.
void appendUtf8(std::string& out, char32_t c);

}  // namespace engine
