/*
 * Builds a fontconfig pattern from family and style, asks for the best match and accepts it only
 * under the requested family name. That test is needed because the matcher offers its closest font
 * instead of failing.
 */
#include "font_files.h"

#include <memory>
#include <stdexcept>

namespace artgen {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The result points into `s` and is valid only while that string lives; fontconfig copies it when
// adding it to a pattern.
const FcChar8* fcText(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

}  // namespace

InstalledFonts::InstalledFonts() : config_(FcInitLoadConfigAndFonts()) {
  if (!config_) throw std::runtime_error("fontconfig could not read the font configuration");
}

InstalledFonts::~InstalledFonts() {
  FcConfigDestroy(config_);
}

FontFile InstalledFonts::find(const std::string& family, const std::string& style) const {
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, fcText(family));
  FcPatternAddString(wanted.get(), FC_STYLE, fcText(style));
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // properties still unset.
  FcConfigSubstitute(config_, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config_, wanted.get(), &result));
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      family != reinterpret_cast<const char*>(matchedFamily)) {
    throw std::runtime_error("the font \"" + family + "\" (" + style +
                             ") is not installed; run scripts/install-deps.sh");
  }
  // The matched strings belong to `match`, so the path is copied before the pattern is destroyed.
  FontFile found{reinterpret_cast<const char*>(file), 0};
  // If the pattern has no index, the face stays 0.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.faceIndex);
  return found;
}

}  // namespace artgen
