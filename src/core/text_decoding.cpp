/*
 * Matches the leading bytes against the known marks, cuts the mark off and hands the rest to a
 * converter for that unit width and byte order. The UTF-16 and UTF-32 converters build one code
 * point at a time and append it as UTF-8; the other paths go through the engine's validator.
 */
#include "core/text_decoding.h"

#include "engine/utf8.h"

#include <cstddef>

namespace Game {

namespace {

using engine::appendUtf8;
constexpr char32_t kReplacement = engine::kReplacementCharacter;

char32_t unit16(std::span<const std::uint8_t> in, std::size_t at, bool bigEndian) {
  return bigEndian ? char32_t(in[at] << 8 | in[at + 1]) : char32_t(in[at + 1] << 8 | in[at]);
}

std::string fromUtf16(std::span<const std::uint8_t> in, bool bigEndian) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  for (; i + 1 < in.size(); i += 2) {
    char32_t c = unit16(in, i, bigEndian);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the second unit is no low
    // surrogate, i stays put and that unit is decoded on its own next.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < in.size()) {
      const char32_t low = unit16(in, i + 2, bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    appendUtf8(out, c);  // a lone surrogate becomes U+FFFD there
  }
  if (i < in.size()) appendUtf8(out, kReplacement);
  return out;
}

std::string fromUtf32(std::span<const std::uint8_t> in, bool bigEndian) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  for (; i + 3 < in.size(); i += 4) {
    char32_t c = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      c |= char32_t(in[i + k]) << (8 * (bigEndian ? 3 - k : k));
    }
    appendUtf8(out, c);
  }
  // One to three leftover bytes give a single U+FFFD.
  if (i < in.size()) appendUtf8(out, kReplacement);
  return out;
}

bool startsWith(std::span<const std::uint8_t> in, std::initializer_list<std::uint8_t> mark) {
  if (in.size() < mark.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t b : mark) {
    if (in[i++] != b) return false;
  }
  return true;
}

}  // namespace

std::string DecodeText(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return engine::toValidUtf8(bytes.subspan(3));
  // Must precede the UTF-16 test: FF FE also begins this mark, so UTF-32 little-endian text would
  // otherwise be read as UTF-16.
  if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return fromUtf32(bytes.subspan(4), false);
  if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return fromUtf32(bytes.subspan(4), true);
  if (startsWith(bytes, {0xFF, 0xFE})) return fromUtf16(bytes.subspan(2), false);
  if (startsWith(bytes, {0xFE, 0xFF})) return fromUtf16(bytes.subspan(2), true);
  return engine::toValidUtf8(bytes);
}

}  // namespace Game
