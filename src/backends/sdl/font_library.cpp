/*
 * Chooses a font for each cluster of a text and opens fonts only when they are first needed. An id
 * stands for a family and a weight: half of it indexes the family names, and an odd id is the bold
 * one. Choosing tries faces in order of preference through pick(), which opens each slot; opening
 * looks the family up in fontconfig, whose configuration is loaded on a worker and waited for at
 * that point. Problems are logged once, tracked by the set of reported families and one flag for
 * texts that cannot be drawn.
 */
#include "backends/sdl/font_library.h"

#include "engine/log.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace engine::sdl {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection (.ttc)
  bool bold = false;
};

// The installed file of `family`; nothing when fontconfig only knows a substitute, since a
// substitute would not have the script the family was chosen for.
std::optional<FontFile> findFont(FcConfig* config, const std::string& family, bool bold) {
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
  // by the configuration and the defaults.
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, wanted.get(), &result));
  if (!match) return std::nullopt;

  FcChar8* matched = nullptr;
  // FcFontMatch answers with the nearest font it has, so only comparing the family name, ignoring
  // case, tells a real hit from a substitute.
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch ||
      FcStrCmpIgnoreCase(matched, reinterpret_cast<const FcChar8*>(family.c_str())) != 0) {
    return std::nullopt;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile found{reinterpret_cast<const char*>(file)};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  // Weight and face index keep their defaults when the pattern lacks them. Demi-bold already
  // counts as bold, so open() does not embolden such a face again.
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  found.bold = weight >= FC_WEIGHT_DEMIBOLD;
  return found;
}

}  // namespace

// The order matters: an id's half is an index into this list, so id 5 means the bold of entry 2,
// "Noto Sans CJK SC".
FontFamilies FontFamilies::noto() {
  return {{"Noto Sans", "Noto Sans Thai", "Noto Sans CJK SC", "Noto Sans CJK TC",
           "Noto Sans CJK JP", "Noto Sans CJK KR"}};
}

// Han characters are shared between the languages, so kana or hangul in the text decide first,
// kana winning when both occur. Only a text with neither falls back to the system language, and
// any other language gets the simplified face.
FontFace cjkFaceFor(const SegmentedText& text, SystemLanguage language) {
  if (text.hasKana) return FontFace::CjkJapanese;
  if (text.hasHangul) return FontFace::CjkKorean;
  switch (language) {
    case SystemLanguage::ChineseTraditional:
      return FontFace::CjkTraditional;
    case SystemLanguage::Japanese:
      return FontFace::CjkJapanese;
    case SystemLanguage::Korean:
      return FontFace::CjkKorean;
    default:
      return FontFace::CjkSimplified;
  }
}

FontLibrary::FontLibrary(FontFamilies families) : families_(std::move(families)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    log::warningf("texts are not drawn: SDL_ttf could not start ({})", TTF_GetError());
    nothingReported_ = true;
    return;
  }
  // Reading the configuration and the font caches takes a few milliseconds: they are read on
  // the worker pool while the window is made, and waited for by the first text.
  fontconfigLoading_ = workers().run([] { return FcInitLoadConfigAndFonts(); });
}

// Fonts are closed before TTF_Quit, which must come last. If no text ever asked for the
// configuration, its future is still pending and is collected here so that it is destroyed too.
FontLibrary::~FontLibrary() {
  for (auto& slot : slots_) slot.font.reset();
  FcConfig* config = fontconfigLoading_.valid() ? fontconfigLoading_.get() : fontconfig_;
  if (config) FcConfigDestroy(config);
  if (ttfStarted_) TTF_Quit();
}

FcConfig* FontLibrary::fontconfig() {
  // A future gives its result once and is invalid afterwards, so only the first call waits; later
  // calls return the stored pointer, null included.
  if (fontconfigLoading_.valid()) {
    fontconfig_ = fontconfigLoading_.get();
    if (!fontconfig_) {
      log::warning("texts are not drawn: fontconfig could not read the font configuration");
      nothingReported_ = true;
    }
  }
  return fontconfig_;
}

const std::string& FontLibrary::family(int id) const {
  return families_.names[id / 2];
}

// Returns true once the slot holds a font. The lookup runs only on the first request for an id;
// later requests just change the size of the open font.
bool FontLibrary::open(int id, int pixelSize) {
  Slot& slot = slots_[id];
  if (slot.state == Slot::State::Unopened) {
    // Marked missing up front, so that either early return below leaves the slot settled and the
    // search is not repeated for every text.
    slot.state = Slot::State::Missing;
    const int faceIndex = id / 2;
    std::optional<FontFile> file;
    FcConfig* config = fontconfig();
    if (config) file = findFont(config, families_.names[faceIndex], id % 2 == 1);
    if (!file) {
      // The regular and bold ids share a family name, so the set keeps the second of them from
      // warning again. Without a configuration fontconfig() has already logged the cause.
      if (config && reported_.insert(families_.names[faceIndex]).second) {
        log::warningf(
            "the font \"{}\" is not installed; its texts are drawn with the other fonts "
            "(scripts/install-deps.sh installs it)",
            families_.names[faceIndex]);
      }
      return false;
    }
    slot.font.reset(TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index));
    if (!slot.font) {
      if (reported_.insert(families_.names[faceIndex]).second) {
        log::warningf("the font \"{}\" ({}) could not be opened: {}", families_.names[faceIndex],
                      file->path, TTF_GetError());
      }
      return false;
    }
    slot.size = pixelSize;
    slot.state = Slot::State::Open;
    // Without a bold face of its own the family is emboldened.
    if (id % 2 == 1 && !file->bold) TTF_SetFontStyle(slot.font.get(), TTF_STYLE_BOLD);
    // Thai needs its own shaping rules (marks above and below, sara am).
    if (face(id) == FontFace::Thai) TTF_SetFontScriptName(slot.font.get(), "Thai");
  }
  if (slot.state != Slot::State::Open) return false;
  if (slot.size != pixelSize && TTF_SetFontSize(slot.font.get(), pixelSize) == 0) {
    slot.size = pixelSize;
  }
  return true;
}

TTF_Font* FontLibrary::font(int id, int pixelSize) {
  if (id < 0 || id >= static_cast<int>(slots_.size()) || !open(id, pixelSize)) return nullptr;
  return slots_[id].font.get();
}

// The slot must be open already: callers pass an id that open() has just accepted or that pick()
// returned.
bool FontLibrary::provides(int id, char32_t c) const {
  return TTF_GlyphIsProvided32(slots_[id].font.get(), static_cast<Uint32>(c)) != 0;
}

// Prefers the first face that has the character. If none has it, the first one that opens is
// returned, and -1 only when none opens.
int FontLibrary::pick(std::initializer_list<FontFace> faces, char32_t c, bool bold, int pixelSize) {
  int firstInstalled = -1;
  for (FontFace f : faces) {
    const int id = idOf(f, bold);
    if (!open(id, pixelSize)) continue;
    if (provides(id, c)) return id;
    if (firstInstalled < 0) firstInstalled = id;
  }
  return firstInstalled;
}

// Works in two passes: clusters with a script of their own get fonts first, then the common ones
// borrow from their neighbours. Only the first code point of a cluster is tested for a glyph.
std::vector<int> FontLibrary::chooseFonts(const SegmentedText& text, bool bold, int pixelSize) {
  const auto& clusters = text.clusters;
  std::vector<int> fonts(clusters.size(), -1);
  const FontFace cjk = cjkFaceFor(text, platform::systemLanguage());
  auto forLatin = [&](char32_t c) {
    return pick({FontFace::Sans, cjk, FontFace::Thai}, c, bold, pixelSize);
  };

  for (std::size_t i = 0; i < clusters.size(); ++i) {
    const char32_t c = text.codepoints[clusters[i].begin];
    switch (clusters[i].script) {
      case Script::Common:
        break;
      case Script::Latin:
        fonts[i] = forLatin(c);
        break;
      case Script::Thai:
        fonts[i] = pick({FontFace::Thai, FontFace::Sans}, c, bold, pixelSize);
        break;
      case Script::Cjk:
        fonts[i] = pick({cjk, FontFace::CjkSimplified, FontFace::CjkTraditional,
                         FontFace::CjkJapanese, FontFace::CjkKorean, FontFace::Sans},
                        c, bold, pixelSize);
        break;
    }
  }

  // Spaces, digits and punctuation keep to the font of the text around them, so a run is not
  // broken for them.
  std::vector<int> nextFont(clusters.size() + 1, -1);
  // Filled from the end, so each entry holds the font of the nearest cluster with a script at or
  // after it; the extra last entry stays -1.
  for (std::size_t i = clusters.size(); i-- > 0;) {
    nextFont[i] = clusters[i].script != Script::Common ? fonts[i] : nextFont[i + 1];
  }
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (clusters[i].script != Script::Common) continue;
    const char32_t c = text.codepoints[clusters[i].begin];
    const int next = nextFont[i + 1];
    // Going left to right, the previous cluster is already settled, even a common one. In "7 days"
    // the 7 has no previous font and takes that of the "d" if it has the digit; the space then
    // follows the 7.
    const int previous = i > 0 ? fonts[i - 1] : -1;
    if (previous >= 0 && provides(previous, c)) {
      fonts[i] = previous;
    } else if (next >= 0 && provides(next, c)) {
      fonts[i] = next;
    } else {
      fonts[i] = forLatin(c);
    }
  }

  // A -1 remains only where pick() could open none of the faces it tried. The flag is already set
  // when SDL_ttf or fontconfig failed, so that cause is not followed by this message.
  if (!nothingReported_ && std::find(fonts.begin(), fonts.end(), -1) != fonts.end()) {
    nothingReported_ = true;
    log::warning("no font for texts is installed; texts are not drawn");
  }
  return fonts;
}

}  // namespace engine::sdl
