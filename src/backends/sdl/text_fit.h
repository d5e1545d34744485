#pragma once
// How big a text box's text is drawn: at its own size when its lines fit the box, otherwise
// shrunk step by step until they do (a translation longer than the text the box was made for
// keeps inside it), but never below half its size. Measured with the fonts the text is drawn
// with, so what fits here fits on screen.

#include "backends/sdl/font_library.h"
#include "backends/sdl/text_layout.h"
#include "backends/sdl/text_segments.h"

#include <string_view>
#include <vector>

namespace engine::sdl {

// A text laid out at one pixel size.
struct TextBlock {
  SegmentedText segmented;
  std::vector<int> fonts;
  std::vector<TextLine> lines;
  int ascent = 0, descent = 0, lineHeight = 0;
  int widest = 0;  // the widest line
  int height = 0;  // of all lines; 0 when nothing is drawn
};

// `wrapWidth` <= 0: lines break only at line breaks.
TextBlock layoutText(FontLibrary& fonts, std::string_view utf8, bool bold, int pixelSize,
                     int wrapWidth);

struct TextFit {
  int pixelSize = 0;
  bool fits = false;  // false: even the smallest size runs over the box
};

// The pixel size to draw at, from `pixelSize` down to half of it, for a box `boxWidth` x
// `boxHeight` pixels (the width counts when `wrapWidth` is 0: lines then do not wrap).
TextFit fitText(FontLibrary& fonts, std::string_view utf8, bool bold, int pixelSize, int wrapWidth,
                int boxWidth, int boxHeight);

}  // namespace engine::sdl
