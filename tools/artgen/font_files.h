#pragma once
// Finding the installed font files by family name, through fontconfig.

#include <fontconfig/fontconfig.h>
#include <filesystem>
#include <string>

namespace artgen {

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;  // the face within a font collection (.ttc)
};

// The fonts installed on this machine, as fontconfig lists them.
class InstalledFonts {
 public:
  InstalledFonts();
  ~InstalledFonts();
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;

  // The file of the font `family` in `style` ("Regular", "Bold"). Throws
  // std::runtime_error naming the family when it is not installed: fontconfig's nearest
  // substitute would silently change how every picture looks.
  FontFile find(const std::string& family, const std::string& style) const;

 private:
  FcConfig* config_;
};

}  // namespace artgen
