#pragma once
// Breaks segmented text into lines no wider than a width, the way a text box wraps: at the
// break opportunities of the text, a word too long for a line cut between its clusters, and
// a new line at every line break. Widths come from a measuring function, so the same layout
// serves any font library.

#include "backends/sdl/text_segments.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct TextLine {
  // Consecutive clusters drawn with one font.
  struct Run {
    int font = 0;
    std::string utf8;
    int width = 0;
  };
  std::vector<Run> runs;
  int width = 0;  // without the spaces at its end
};

// The width in pixels of `utf8` drawn in `font`.
using MeasureRun = std::function<int(int font, std::string_view utf8)>;

// `fonts` holds each cluster's font; clusters with a negative font are left out (no font can
// draw them). `maxWidth` <= 0 breaks lines only at line breaks.
std::vector<TextLine> layoutLines(const SegmentedText& text, std::span<const int> fonts,
                                  int maxWidth, const MeasureRun& measure);

}  // namespace engine::sdl
