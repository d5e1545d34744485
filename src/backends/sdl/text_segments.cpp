/*
 * Decodes the text into code points, then walks them once, joining each base character and its
 * marks into a cluster. An earlier scan of the whole text picks the one language that lineStarts
 * works with; its answer for a code point matters only where a cluster begins. Clusters hold
 * indices into the code points stored beside them, so the two are only meaningful together.
 */
#include "backends/sdl/text_segments.h"

#include "backends/sdl/line_breaks.h"
#include "engine/utf8.h"

namespace engine::sdl {

namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

bool in(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

bool isCjk(char32_t c) {
  return in(c, 0x1100, 0x11FF) || in(c, 0x2E80, 0x2FFF) || in(c, 0x3000, 0x303F) ||
         in(c, 0x3040, 0x30FF) || in(c, 0x3100, 0x31FF) || in(c, 0x3200, 0x33FF) ||
         in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xA960, 0xA97F) ||
         in(c, 0xAC00, 0xD7FF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFE30, 0xFE4F) ||
         in(c, 0xFF00, 0xFFEF) || in(c, 0x20000, 0x3FFFF);
}

bool isKana(char32_t c) {
  return in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F);
}

bool isHangul(char32_t c) {
  return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) ||
         in(c, 0xAC00, 0xD7FF);
}

bool isCommon(char32_t c) {
  // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61, while '@' (0x40)
  // becomes 0x60 and stays outside the range.
  if (c < 0x80) return !in(c | 0x20, 'a', 'z');
  return in(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 || in(c, 0x2000, 0x206F) ||
         in(c, 0x20A0, 0x20CF) || in(c, 0x2190, 0x23FF) || in(c, 0x2500, 0x27BF) ||
         c == kReplacement;
}

Script scriptOf(char32_t c) {
  if (in(c, 0x0E00, 0x0E7F)) return Script::Thai;
  if (isCjk(c)) return Script::Cjk;
  if (isCommon(c)) return Script::Common;
  // Whatever no range above claims ends up here, U+1F600 for example.
  return Script::Latin;
}

// Marks and joiners that belong to the character before them. Thai vowels written after or
// above and below a consonant belong to it too.
bool attachesToPrevious(char32_t c) {
  // U+200D joins backwards only: an unmarked character after it starts a cluster of its own.
  return in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
         in(c, 0x20D0, 0x20FF) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) || c == 0x200D ||
         in(c, 0x0E30, 0x0E3A) || c == 0x0E45 || in(c, 0x0E47, 0x0E4E) || in(c, 0x3099, 0x309A);
}

// Thai vowels written before the consonant they are spoken after.
bool attachesToNext(char32_t c) {
  return in(c, 0x0E40, 0x0E44);
}

bool isBreakingSpace(char32_t c) {
  // '\n' is not listed, so a cluster is never both space and newline.
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || in(c, 0x2000, 0x200A);
}

}  // namespace

std::string SegmentedText::utf8(const Cluster& cluster) const {
  std::string out;
  for (std::size_t i = cluster.begin; i < cluster.end; ++i) appendUtf8(out, codepoints[i]);
  return out;
}

SegmentedText segmentText(std::string_view utf8) {
  SegmentedText text;
  for (char32_t c : decodeUtf8(utf8)) {
    // Cluster indices count code points after this removal, not positions in the input.
    if (c != '\r') text.codepoints += c;  // "\r\n" is one line break
  }

  const std::u32string& cps = text.codepoints;
  bool hasCjk = false;
  for (char32_t c : cps) {
    text.hasKana = text.hasKana || isKana(c);
    text.hasHangul = text.hasHangul || isHangul(c);
    hasCjk = hasCjk || isCjk(c);
  }
  // Order matters: the kana and hangul ranges lie within isCjk's, so hasCjk is true for them too
  // and must be tested last. Kana wins over hangul when a text has both.
  const auto language = text.hasKana     ? BreakLanguage::Japanese
                        : text.hasHangul ? BreakLanguage::Korean
                        : hasCjk         ? BreakLanguage::Chinese
                                         : BreakLanguage::Other;
  const std::vector<bool> starts = lineStarts(cps, language);
  for (std::size_t i = 0; i < cps.size();) {
    Cluster cluster;
    cluster.begin = i;
    const char32_t base = cps[i];
    ++i;
    // U+0E40 U+0E01 U+0E34 becomes one cluster: the first loop takes the consonant after the
    // leading vowel, the second the mark. A line break takes nothing, so a mark after it starts
    // its own cluster.
    if (base != '\n') {
      while (i < cps.size() && attachesToNext(cps[i - 1]) && cps[i] != '\n') ++i;
      while (i < cps.size() && attachesToPrevious(cps[i])) ++i;
    }
    cluster.end = i;
    cluster.script = scriptOf(base);
    cluster.newline = base == '\n';
    cluster.space = isBreakingSpace(base);
    // The first cluster keeps breakBefore false, having nothing before it to break from.
    if (!text.clusters.empty()) {
      // A line ends after a line break, and never before a space or a line break (they are
      // dropped at the end of the line they end).
      cluster.breakBefore = text.clusters.back().newline ||
                            (!cluster.space && !cluster.newline && starts[cluster.begin]);
    }
    text.clusters.push_back(cluster);
  }
  return text;
}

}  // namespace engine::sdl
