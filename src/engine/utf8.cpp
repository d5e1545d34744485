/*
 * Decodes, checks, repairs and encodes UTF-8. decodeUtf8At() alone decides what is well formed,
 * and the repairing, checking and converting functions step through the bytes by the length it
 * returns. That length is at least 1 even for malformed input, which is what makes their loops
 * end. Repair and checking skip plain ASCII in bulk first.
 */
#include "engine/utf8.h"

#include <cstring>

namespace engine {

namespace {

bool inRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high) {
  return byte >= low && byte <= high;
}

// Bytes of plain ASCII from `at`, eight at a time (the common case of every reader).
std::size_t asciiRun(std::string_view bytes, std::size_t at) {
  const std::size_t start = at;
  // Needs `at` no greater than the size, or the unsigned subtraction would wrap round.
  while (bytes.size() - at >= 8) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, as `at` may not be aligned for a 64-bit
    // word.
    std::memcpy(&word, bytes.data() + at, sizeof word);
    // A set top bit in any of the eight bytes means non-ASCII; the byte loop below then finds
    // exactly where.
    if ((word & 0x8080808080808080ull) != 0) break;
    at += 8;
  }
  while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) < 0x80) ++at;
  return at - start;
}

}  // namespace

Utf8Char decodeUtf8At(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(bytes[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t continuations = 0;
  // The second byte's range is narrower after some leads: that is what rules out overlong
  // forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t c = 0;
  if (inRange(lead, 0xC2, 0xDF)) {
    continuations = 1;
    c = lead & 0x1Fu;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    continuations = 2;
    c = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (inRange(lead, 0xF0, 0xF4)) {
    continuations = 3;
    c = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Stray continuation bytes (80 to BF), C0, C1 and F5 to FF start no character.
    return {kReplacementCharacter, 1, false};
  }
  std::size_t length = 1;
  for (; length <= continuations; ++length) {
    if (at + length >= bytes.size()) return {kReplacementCharacter, length, false};
    const auto next = static_cast<std::uint8_t>(bytes[at + length]);
    // The rejected byte is not counted, so it is decoded next as a possible lead. E1 80 41 gives
    // length 2 and leaves 41 to be read as "A".
    if (!inRange(next, low, high)) return {kReplacementCharacter, length, false};
    // Each continuation adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = (c << 6) | (next & 0x3Fu);
    // Only the second byte has a narrowed range.
    low = 0x80;
    high = 0xBF;
  }
  return {c, length, true};
}

std::string toValidUtf8(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Runs of well-formed text are copied whole.
    std::size_t end = at + asciiRun(bytes, at);
    Utf8Char next{0, 0, true};
    while (end < bytes.size()) {
      next = decodeUtf8At(bytes, end);
      if (!next.wellFormed) break;
      end += next.length;
      end += asciiRun(bytes, end);
    }
    // Only the first pass can get here with `at` at 0, so wholly valid input is returned as a
    // plain copy.
    if (at == 0 && end == bytes.size()) return std::string(bytes);
    if (out.empty()) out.reserve(bytes.size() + 3);
    out.append(bytes.substr(at, end - at));
    if (end == bytes.size()) break;
    appendUtf8(out, kReplacementCharacter);
    // Here `next` is the malformed piece that stopped the scan. For 41 C0 42 the passes give "A",
    // U+FFFD, then "B".
    at = end + next.length;
  }
  return out;
}

std::string toValidUtf8(std::span<const std::uint8_t> bytes) {
  return toValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    at += asciiRun(bytes, at);
    // decodeUtf8At() must not be called at the end of the bytes.
    if (at == bytes.size()) break;
    const Utf8Char c = decodeUtf8At(bytes, at);
    if (!c.wellFormed) return false;
    at += c.length;
  }
  return true;
}

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string out;
  // An upper bound, as every code point uses up at least one byte.
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Char c = decodeUtf8At(bytes, at);
    out += c.codepoint;
    at += c.length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  // Checked first, or a surrogate would take the three-byte branch and come out as bytes the
  // decoder rejects.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // The 16 bits split 4, 6 and 6: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace engine
