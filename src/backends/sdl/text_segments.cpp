#include "backends/sdl/text_segments.h"

#include "engine/utf8.h"

namespace engine::sdl {

namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

bool in(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

bool oneOf(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

// The next code point at `i`, which moves past it.
char32_t decodeNext(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return lead < 0x80 ? lead : kReplacement;
  }
  if (length == 1) {
    ++i;
    return lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || in(c, 0xD800, 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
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
  if (c < 0x80) return !in(c | 0x20, 'a', 'z');
  return in(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 || in(c, 0x2000, 0x206F) ||
         in(c, 0x20A0, 0x20CF) || in(c, 0x2190, 0x23FF) || in(c, 0x2500, 0x27BF) ||
         c == kReplacement;
}

Script scriptOf(char32_t c) {
  if (in(c, 0x0E00, 0x0E7F)) return Script::Thai;
  if (isCjk(c)) return Script::Cjk;
  if (isCommon(c)) return Script::Common;
  return Script::Latin;
}

// Marks and joiners that belong to the character before them. Thai vowels written after or
// above and below a consonant belong to it too.
bool attachesToPrevious(char32_t c) {
  return in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
         in(c, 0x20D0, 0x20FF) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) || c == 0x200D ||
         in(c, 0x0E30, 0x0E3A) || c == 0x0E45 || in(c, 0x0E47, 0x0E4E) || in(c, 0x3099, 0x309A);
}

// Thai vowels written before the consonant they are spoken after.
bool attachesToNext(char32_t c) {
  return in(c, 0x0E40, 0x0E44);
}

bool isBreakingSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || in(c, 0x2000, 0x200A);
}

// No line starts with these, nor ends with the opening ones.
constexpr std::u32string_view kClosing =
    U"!),.:;?]}"
    U"、。，．：；？！）」』】〕〉》〙〗〟｝］ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view kOpening = U"([{（「『【〔〈《〘〖〝｛［";

}  // namespace

std::string SegmentedText::utf8(const Cluster& cluster) const {
  std::string out;
  for (std::size_t i = cluster.begin; i < cluster.end; ++i) appendUtf8(out, codepoints[i]);
  return out;
}

SegmentedText segmentText(std::string_view utf8) {
  SegmentedText text;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = decodeNext(utf8, i);
    if (c == '\r') continue;  // "\r\n" is one line break
    text.codepoints += c;
  }

  const std::u32string& cps = text.codepoints;
  for (std::size_t i = 0; i < cps.size();) {
    Cluster cluster;
    cluster.begin = i;
    const char32_t base = cps[i];
    ++i;
    if (base != '\n') {
      while (i < cps.size() && attachesToNext(cps[i - 1]) && cps[i] != '\n') ++i;
      while (i < cps.size() && attachesToPrevious(cps[i])) ++i;
    }
    cluster.end = i;
    cluster.script = scriptOf(base);
    cluster.newline = base == '\n';
    cluster.space = isBreakingSpace(base);
    text.hasKana = text.hasKana || isKana(base);
    text.hasHangul = text.hasHangul || isHangul(base);

    if (!text.clusters.empty()) {
      const Cluster& previous = text.clusters.back();
      const char32_t previousBase = cps[previous.begin];
      if (previous.newline) {
        cluster.breakBefore = true;
      } else if (cluster.space || cluster.newline) {
        cluster.breakBefore = false;
      } else if (previous.space) {
        cluster.breakBefore = true;
      } else if (cluster.script == Script::Cjk || previous.script == Script::Cjk) {
        cluster.breakBefore = !oneOf(base, kClosing) && !oneOf(previousBase, kOpening);
      }
    }
    text.clusters.push_back(cluster);
  }
  return text;
}

}  // namespace engine::sdl
