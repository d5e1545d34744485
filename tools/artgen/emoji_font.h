#pragma once
// Colour emoji from a bitmap colour font (Noto Color Emoji stores PNG strikes, CBDT).

#include "freetype_library.h"
#include "image.h"

#include <mutex>

namespace artgen {

class EmojiFont {
 public:
  // Throws when the font has no colour bitmap strike.
  EmojiFont(FreeTypeLibrary& library, const FontFile& font);

  // The emoji of one code point at the strike's own size (128 pixels high for Noto Color
  // Emoji), transparent around it. Throws naming the code point when the font lacks it.
  // Safe to call from several threads.
  Image picture(char32_t codepoint) const;

 private:
  FT_Face face_;
  mutable std::mutex mutex_;  // a FreeType face serves one thread at a time
};

}  // namespace artgen
