#pragma once
// The FreeType library and the font faces opened from it.

#include "font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string_view>

namespace artgen {

// Throws std::runtime_error naming `what` when `error` is a FreeType failure.
void checkFreeType(FT_Error error, std::string_view what);

// Owns the library; the faces it opens live as long as it does.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_Library handle() const { return library_; }
  FT_Face open(const FontFile& font);

 private:
  FT_Library library_ = nullptr;
};

}  // namespace artgen
