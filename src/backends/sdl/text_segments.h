#pragma once
// Cuts UTF-8 text into clusters (a character with the marks that belong to it) and tells, for
// each, its script (which decides the font) and whether a line may start there.
//
// Lines break after spaces, and between any two CJK characters except before closing and
// after opening punctuation. Thai is written without spaces between words; it breaks at its
// spaces, and the layout cuts a Thai run that is too long between clusters.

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

// Malformed UTF-8 becomes U+FFFD, one per bad byte, so bad text still shows where it is bad.
SegmentedText segmentText(std::string_view utf8);

}  // namespace engine::sdl
