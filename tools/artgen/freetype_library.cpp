/*
 * Turns FreeType error codes into exceptions and ties the library's lifetime to an object.
 * Shutting the library down also frees the faces opened from it, so holders need not free them but
 * must not use them afterwards.
 */
#include "freetype_library.h"

#include <stdexcept>
#include <string>

namespace artgen {

void checkFreeType(FT_Error error, std::string_view what) {
  if (error != 0) {
    throw std::runtime_error(std::string(what) + " failed (FreeType error " +
                             std::to_string(error) + ")");
  }
}

FreeTypeLibrary::FreeTypeLibrary() {
  checkFreeType(FT_Init_FreeType(&library_), "starting FreeType");
}

FreeTypeLibrary::~FreeTypeLibrary() {
  FT_Done_FreeType(library_);
}

FT_Face FreeTypeLibrary::open(const FontFile& font) {
  FT_Face face = nullptr;
  checkFreeType(FT_New_Face(library_, font.path.c_str(), font.faceIndex, &face),
                "opening the font " + font.path.string());
  return face;
}

}  // namespace artgen
