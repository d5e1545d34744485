/*
 * Lays text out at one pixel size, and searches downward for a size whose block fits a box. Each
 * size tried gets a fresh layout, since glyph widths, and with them the line breaks, change with
 * it. Only the block's height and, without wrapping, its widest line decide.
 */
#include "backends/sdl/text_fit.h"

#include <algorithm>
#include <string>

namespace engine::sdl {

TextBlock layoutText(FontLibrary& fonts, std::string_view utf8, bool bold, int pixelSize,
                     int wrapWidth) {
  TextBlock block;
  block.segmented = segmentText(utf8);
  block.fonts = fonts.chooseFonts(block.segmented, bold, pixelSize);
  const MeasureRun measure = [&](int id, std::string_view run) {
    int w = 0, h = 0;
    TTF_Font* font = fonts.font(id, pixelSize);
    // SDL_ttf needs a null-terminated string, which a view does not promise, hence the copy.
    if (!font || TTF_SizeUTF8(font, std::string(run).c_str(), &w, &h) != 0) return 0;
    return w;
  };
  block.lines = layoutLines(block.segmented, block.fonts, wrapWidth, measure);
  // One line height for the whole text, from every font it uses, so lines are evenly spaced.
  int lineSkip = 0;
  for (const auto& line : block.lines) {
    block.widest = std::max(block.widest, line.width);
    for (const auto& run : line.runs) {
      TTF_Font* font = fonts.font(run.font, pixelSize);
      block.ascent = std::max(block.ascent, TTF_FontAscent(font));
      block.descent = std::min(block.descent, TTF_FontDescent(font));
      lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
    }
  }
  if (block.ascent - block.descent <= 0 || block.widest <= 0) return block;
  block.lineHeight = std::max(lineSkip, block.ascent - block.descent);
  // Descent is negative, below the baseline: three lines with ascent 20, descent -5 and line
  // height 30 take 2 * 30 + 25 = 85.
  block.height =
      (static_cast<int>(block.lines.size()) - 1) * block.lineHeight + block.ascent - block.descent;
  return block;
}

TextFit fitText(FontLibrary& fonts, std::string_view utf8, bool bold, int pixelSize, int wrapWidth,
                int boxWidth, int boxHeight) {
  const int smallest = std::max(1, (pixelSize + 1) / 2);
  // Steps of about a twentieth: close enough to the largest size that fits, few layouts.
  const int step = std::max(1, pixelSize / 20);
  for (int size = pixelSize; size >= smallest; size -= step) {
    const TextBlock block = layoutText(fonts, utf8, bold, size, wrapWidth);
    const bool wide = wrapWidth <= 0 && boxWidth > 0 && block.widest > boxWidth;
    if (block.height <= boxHeight && !wide) return {size, true};
    // Keeps the steps from jumping over the smallest size: from 50, with step 2, size 26 becomes
    // 27 and the loop's decrement lands on 25.
    if (size - step < smallest && size != smallest) size = smallest + step;
  }
  return {smallest, false};
}

}  // namespace engine::sdl
