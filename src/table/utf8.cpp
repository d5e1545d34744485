/*
 * Turns stored bytes into valid UTF-8 text, copying good sequences and replacing bad ones. The
 * valid prefix is measured first and copied in one go, so well-formed input never enters the
 * repair loop. Both passes classify bytes through sequenceAt, whose length is at least 1, so each
 * step moves forward.
 */
#include "table/utf8.h"

#include <cstring>

namespace tabfile {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t length;  // bytes covered: the whole sequence, or the invalid subpart
  bool valid;
};

bool inRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high) {
  return byte >= low && byte <= high;
}

// The sequence starting at `at`, following the Unicode rules for well-formed UTF-8 (no
// overlong forms, no surrogates, nothing above U+10FFFF).
Sequence sequenceAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint8_t lead = bytes[at];
  if (lead < 0x80) {
    return {1, true};
  }
  std::size_t continuations = 0;
  // Only the second byte can have a narrowed range: E0 80 would start an overlong form, so after
  // E0 it must be at least A0.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (inRange(lead, 0xC2, 0xDF)) {
    continuations = 1;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    continuations = 2;
    if (lead == 0xE0) {
      low = 0xA0;
    } else if (lead == 0xED) {
      high = 0x9F;
    }
  } else if (inRange(lead, 0xF0, 0xF4)) {
    continuations = 3;
    if (lead == 0xF0) {
      low = 0x90;
    } else if (lead == 0xF4) {
      high = 0x8F;
    }
  } else {
    return {1, false};
  }
  std::size_t length = 1;
  for (; length <= continuations; ++length) {
    // In E2 82 41 the check fails at 41 with length 2, so E2 82 becomes one replacement and 41 is
    // then read as a character of its own.
    if (at + length >= bytes.size() || !inRange(bytes[at + length], low, high)) {
      return {length, false};
    }
    low = 0x80;
    high = 0xBF;
  }
  return {length, true};
}

// Length of the longest well-formed prefix; plain ASCII is skipped eight bytes at a time.
std::size_t validPrefixLength(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, sizeof word);
      // No high bit set means eight ASCII bytes; otherwise one sequence is decoded and the word
      // test is tried again after it.
      if ((word & 0x8080808080808080ull) == 0) {
        at += 8;
        continue;
      }
    }
    const Sequence sequence = sequenceAt(bytes, at);
    if (!sequence.valid) {
      return at;
    }
    at += sequence.length;
  }
  return at;
}

std::string_view asChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string decodeUtf8(std::span<const std::uint8_t> bytes) {
  std::size_t at = validPrefixLength(bytes);
  std::string text(asChars(bytes.first(at)));
  if (at == bytes.size()) {
    return text;
  }
  // A replaced stray byte grows from one byte to three, so input with several of them can still
  // outgrow this reservation.
  text.reserve(bytes.size() + kReplacementCharacter.size());
  while (at < bytes.size()) {
    const Sequence sequence = sequenceAt(bytes, at);
    if (sequence.valid) {
      text += asChars(bytes.subspan(at, sequence.length));
    } else {
      text += kReplacementCharacter;
    }
    at += sequence.length;
  }
  return text;
}

}  // namespace tabfile
