#pragma once
// Glyphs of an outline (TrueType/OpenType) font as coverage masks, plain or grown by an
// outline, for big display lettering such as the count-down digits.

#include "freetype_library.h"
#include "image.h"
#include "shapes.h"

#include <mutex>
#include <vector>

namespace artgen {

// How much of each pixel a glyph covers, placed relative to the pen on the baseline.
struct GlyphMask {
  int left = 0;  // pixels from the pen to the mask's left edge
  int top = 0;   // pixels from the baseline up to the mask's top edge
  int width = 0, height = 0;
  std::vector<float> coverage;  // row-major, 0 to 1

  float at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
  // The box the mask covers when the pen is at `pen`, in picture pixels.
  Box boxAt(Vec2 pen) const {
    return {pen.x + static_cast<float>(left), pen.y - static_cast<float>(top),
            pen.x + static_cast<float>(left + width), pen.y - static_cast<float>(top - height)};
  }
};

// Safe to use from several threads.
class OutlineFont {
 public:
  OutlineFont(FreeTypeLibrary& library, const FontFile& font, int pixelHeight);

  GlyphMask glyph(char32_t codepoint) const;
  // The glyph grown on every side by `thickness` pixels with round corners: drawn under
  // the glyph, it makes an outline with no seam.
  GlyphMask grownGlyph(char32_t codepoint, float thickness) const;

 private:
  void load(char32_t codepoint) const;
  GlyphMask renderLoaded() const;

  FT_Library library_;
  FT_Face face_;
  mutable std::mutex mutex_;  // a FreeType face serves one thread at a time
};

// Paints the mask with `paint` (a callable from a point to a Color), the pen at `pen`.
template <typename Paint>
void paintMask(Image& image, const GlyphMask& mask, Vec2 pen, Paint&& paint) {
  const int originX = static_cast<int>(pen.x) + mask.left;
  const int originY = static_cast<int>(pen.y) - mask.top;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const int px = originX + x, py = originY + y;
      const float c = mask.at(x, y);
      if (c <= 0 || px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
      image.blend(px, py, paint(Vec2{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f}),
                  c);
    }
  }
}

}  // namespace artgen
