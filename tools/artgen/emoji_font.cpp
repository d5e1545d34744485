/*
 * Opens a face, fixes it to one bitmap strike, then copies glyphs out of it into float pictures.
 * Each load overwrites the face's single glyph slot, so the lock is held from the character lookup
 * until the last pixel is copied.
 */
#include "emoji_font.h"

#include <fmt/format.h>
#include <stdexcept>

namespace artgen {

EmojiFont::EmojiFont(FreeTypeLibrary& library, const FontFile& font) : face_(library.open(font)) {
  if (face_->num_fixed_sizes < 1) {
    throw std::runtime_error(font.path.string() + " has no bitmap strike to draw emoji from");
  }
  // The largest strike gives the sharpest pictures once they are scaled to sprite size.
  int best = 0;
  // The strict comparison keeps the first of several equally tall strikes.
  for (int i = 1; i < face_->num_fixed_sizes; ++i) {
    if (face_->available_sizes[i].height > face_->available_sizes[best].height) best = i;
  }
  checkFreeType(FT_Select_Size(face_, best), "choosing the emoji strike");
}

Image EmojiFont::picture(char32_t codepoint) const {
  const std::lock_guard lock(mutex_);
  const FT_UInt glyph = FT_Get_Char_Index(face_, codepoint);
  // FreeType reports a character the font does not map as index 0, the missing-glyph shape, which
  // must not end up in a sprite.
  if (glyph == 0) {
    throw std::runtime_error(fmt::format("the emoji font has no picture for U+{:04X}",
                                         static_cast<unsigned>(codepoint)));
  }
  checkFreeType(FT_Load_Glyph(face_, glyph, FT_LOAD_COLOR),
                fmt::format("loading the emoji U+{:04X}", static_cast<unsigned>(codepoint)));
  const FT_Bitmap& bitmap = face_->glyph->bitmap;
  // The colour flag is only a request. A glyph without colour arrives in another pixel format,
  // which the four-byte steps below would misread.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    throw std::runtime_error(
        fmt::format("the emoji U+{:04X} is not a colour bitmap", static_cast<unsigned>(codepoint)));
  }
  // FreeType hands colour bitmaps over as premultiplied BGRA, the picture's own layout.
  Image out(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (int y = 0; y < out.height(); ++y) {
    // The pitch is the byte distance between rows and can exceed 4 * width because of padding.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width(); ++x) {
      const unsigned char* bgra = row + 4 * x;
      out.at(x, y) = {static_cast<float>(bgra[2]) / 255.f, static_cast<float>(bgra[1]) / 255.f,
                      static_cast<float>(bgra[0]) / 255.f, static_cast<float>(bgra[3]) / 255.f};
    }
  }
  return out;
}

}  // namespace artgen
