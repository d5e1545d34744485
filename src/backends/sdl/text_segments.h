#pragma once
// Cuts UTF-8 text into clusters (a character with the marks that belong to it) and tells, for
// each, its script (which decides the font) and whether a line may start there.
//
// Lines may break where line_breaks.h finds an opportunity: after spaces and hyphens, between
// Chinese and Japanese characters except where their rules forbid it, between Thai words. The
// layout cuts a piece too long for a whole line between clusters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

enum class Script {
  Common,  // spaces, digits, punctuation: drawn with the font of the text around them
  Latin,   // every alphabet Noto Sans covers: Latin (Vietnamese too), Cyrillic, Greek
  Thai,
  Cjk,  // Han, kana, hangul and their punctuation
};

struct Cluster {
  std::size_t begin = 0, end = 0;  // code points [begin, end) of the text
  Script script = Script::Common;
  bool space = false;        // white space a line may end on; dropped at the end of a line
  bool newline = false;      // ends its line; not drawn
  bool breakBefore = false;  // a wrapped line may start with this cluster
};

struct SegmentedText {
  std::u32string codepoints;
  std::vector<Cluster> clusters;
  bool hasKana = false, hasHangul = false;

  // The cluster's characters as UTF-8.
  std::string utf8(const Cluster& cluster) const;
};

// Malformed UTF-8 becomes U+FFFD by the engine's one rule (engine/utf8.h), so bad text still
// shows where it is bad.
SegmentedText segmentText(std::string_view utf8);

}  // namespace engine::sdl
