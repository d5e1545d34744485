#pragma once
// UTF-8 encoding of single characters, shared by every reader that rebuilds text.

#include <string>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `c` as UTF-8; a surrogate or a value above U+10FFFF is not a character and is
// written as U+FFFD instead.
void appendUtf8(std::string& out, char32_t c);

}  // namespace engine
