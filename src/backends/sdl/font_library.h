#pragma once
// The fonts texts are drawn with, found through fontconfig by family name and opened with
// SDL_ttf, and the choice of font for each cluster of a text: its script's font when that
// font has the character, else the first other installed font that has it.
//
// A family that is not installed is reported once, by name; its text is drawn with the
// fonts that are there.

#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/text_segments.h"
#include "engine/platform.h"
#include "engine/workers.h"

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace engine::sdl {

enum class FontFace { Sans, Thai, CjkSimplified, CjkTraditional, CjkJapanese, CjkKorean, Count };
constexpr int kFontFaceCount = static_cast<int>(FontFace::Count);

// The family name of each face.
struct FontFamilies {
  std::array<std::string, kFontFaceCount> names;
  // Debian's Noto fonts (fonts-noto-core, fonts-noto-cjk).
  static FontFamilies noto();
};

// The CJK face for a text: kana make it Japanese and hangul Korean; Han characters alone
// take the forms of the device's language (Traditional Chinese, Japanese or Korean, else
// Simplified Chinese).
FontFace cjkFaceFor(const SegmentedText& text, SystemLanguage language);

class FontLibrary {
 public:
  explicit FontLibrary(FontFamilies families = FontFamilies::noto());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font of every cluster, as an id for font(); -1 where no font is installed at all.
  std::vector<int> chooseFonts(const SegmentedText& text, bool bold, int pixelSize);
  // The font of an id chooseFonts gave, set to the size.
  TTF_Font* font(int id, int pixelSize);
  FontFace face(int id) const { return static_cast<FontFace>(id / 2); }
  const std::string& family(int id) const;

 private:
  struct Slot {
    enum class State { Unopened, Open, Missing } state = State::Unopened;
    FontPtr font;
    int size = 0;
  };
  static int idOf(FontFace face, bool bold) { return static_cast<int>(face) * 2 + (bold ? 1 : 0); }
  bool open(int id, int pixelSize);
  // The first of `faces` whose font has the character; else the first installed one.
  int pick(std::initializer_list<FontFace> faces, char32_t c, bool bold, int pixelSize);
  bool provides(int id, char32_t c) const;

  // The font configuration, read on first use from its loading thread; nullptr without one.
  FcConfig* fontconfig();

  FontFamilies families_;
  bool ttfStarted_ = false;
  Task<FcConfig*> fontconfigLoading_;
  FcConfig* fontconfig_ = nullptr;
  std::array<Slot, kFontFaceCount * 2> slots_;
  // Families already reported missing; several faces may name one family.
  std::set<std::string> reported_;
  bool nothingReported_ = false;
};

}  // namespace engine::sdl
