/*
 * Turns font outlines into coverage masks, plain or thickened by a stroked border. Both public
 * calls hold the mutex throughout, because load leaves its glyph in the face's single slot, where
 * the next load overwrites it. The plain path rasterises that slot in place; the grown path first
 * copies the outline out, strokes the copy and merges the plain glyph into the result. Masks own
 * their pixels, so they outlive the slot.
 */
#include "outline_font.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace artgen {

namespace {

struct GlyphDeleter {
  void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using GlyphHandle = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;

struct StrokerDeleter {
  void operator()(FT_Stroker s) const { FT_Stroker_Done(s); }
};
using StrokerHandle = std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerDeleter>;

// Maps grey bytes to floats, so 51 becomes 0.2. A glyph without ink, such as a space, gives an
// empty mask.
GlyphMask maskOf(const FT_Bitmap& bitmap, int left, int top) {
  GlyphMask mask{left, top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    // Rows lie pitch bytes apart, which can exceed the width when they are padded.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < mask.width; ++x) {
      mask.coverage[static_cast<std::size_t>(y) * mask.width + x] =
          static_cast<float>(row[x]) / 255.f;
    }
  }
  return mask;
}

// Renders a glyph object into a mask; the object stays the caller's.
GlyphMask rendered(FT_Glyph glyph) {
  FT_Glyph bitmapGlyph = glyph;
  // The final 0 keeps the source glyph alive; the bitmap is a new object that owner frees once
  // maskOf has copied it.
  checkFreeType(FT_Glyph_To_Bitmap(&bitmapGlyph, FT_RENDER_MODE_NORMAL, nullptr, 0),
                "rendering a glyph");
  GlyphHandle owner(bitmapGlyph);
  const auto* bg = reinterpret_cast<FT_BitmapGlyph>(bitmapGlyph);
  return maskOf(bg->bitmap, bg->left, bg->top);
}

}  // namespace

OutlineFont::OutlineFont(FreeTypeLibrary& library, const FontFile& font, int pixelHeight)
    : library_(library.handle()), face_(library.open(font)) {
  checkFreeType(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelHeight)),
                "sizing the font " + font.path.string());
}

// The caller must hold mutex_, and must not take it again here, as it is not recursive.
void OutlineFont::load(char32_t codepoint) const {
  const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
  // Index 0 means the font does not map this character; loading it would draw the placeholder
  // glyph.
  if (index == 0) {
    throw std::runtime_error(
        fmt::format("the font has no glyph for U+{:04X}", static_cast<unsigned>(codepoint)));
  }
  // Unhinted outlines: display lettering is scaled, not snapped to a text grid.
  checkFreeType(FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP),
                fmt::format("loading the glyph U+{:04X}", static_cast<unsigned>(codepoint)));
}

GlyphMask OutlineFont::renderLoaded() const {
  checkFreeType(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL), "rendering a glyph");
  return maskOf(face_->glyph->bitmap, face_->glyph->bitmap_left, face_->glyph->bitmap_top);
}

GlyphMask OutlineFont::glyph(char32_t codepoint) const {
  const std::lock_guard lock(mutex_);
  load(codepoint);
  return renderLoaded();
}

GlyphMask OutlineFont::grownGlyph(char32_t codepoint, float thickness) const {
  const std::lock_guard lock(mutex_);
  load(codepoint);
  FT_Stroker rawStroker = nullptr;
  checkFreeType(FT_Stroker_New(library_, &rawStroker), "creating a glyph stroker");
  StrokerHandle stroker(rawStroker);
  // The stroker takes its radius in 64ths of a pixel: a thickness of 2.5 becomes 160.
  FT_Stroker_Set(stroker.get(), static_cast<FT_Fixed>(std::lround(thickness * 64.f)),
                 FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph source = nullptr;
  checkFreeType(FT_Get_Glyph(face_->glyph, &source), "copying a glyph");
  GlyphHandle sourceOwner(source);
  // The outer border alone is a ring round the glyph; the glyph is added to it below so
  // that the grown shape is solid.
  FT_Glyph border = source;
  // The last 0 leaves source undestroyed, so the two handles free two different glyphs.
  checkFreeType(FT_Glyph_StrokeBorder(&border, stroker.get(), 0, 0), "outlining a glyph");
  GlyphHandle borderOwner(border);
  GlyphMask grown = rendered(border);

  // Must come after FT_Get_Glyph, since rendering replaces the slot's outline with a bitmap that
  // cannot be stroked.
  const GlyphMask inner = renderLoaded();
  for (int y = 0; y < inner.height; ++y) {
    for (int x = 0; x < inner.width; ++x) {
      // Both masks are placed from the same pen. With left 3 and top 40 inside left 1 and top 42,
      // inner pixel (0, 0) lands on grown pixel (2, 2).
      const int gx = x + inner.left - grown.left, gy = y + grown.top - inner.top;
      if (gx < 0 || gy < 0 || gx >= grown.width || gy >= grown.height) continue;
      float& c = grown.coverage[static_cast<std::size_t>(gy) * grown.width + gx];
      c = std::max(c, inner.at(x, y));
    }
  }
  return grown;
}

}  // namespace artgen
