/*
 * Feeds raw bytes to the text decoder and compares the UTF-8 it returns, first for each byte order
 * mark and for none, then for UTF-16 and UTF-32 input that is malformed.
 */
#include "core/text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each value is narrowed to one byte, so the tables must stay within 0 to 255.
std::string decode(const std::vector<int>& bytes) {
  std::vector<std::uint8_t> b(bytes.begin(), bytes.end());
  return Game::DecodeText(b);
}

TEST(DecodeText, ByteOrderMarksChooseTheEncodingAndAreDropped) {
  struct Case {
    const char* what;
    std::vector<int> bytes;
    std::string text;
  };
  const std::string cat = "A\xE7\x8C\xAB";       // "A猫"
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  // The UTF-32 LE mark begins with the UTF-16 LE one, so the longer has to be recognised first.
  // The surrogate pair is D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  for (const Case& c : std::vector<Case>{
           {"plain UTF-8", {'A', 0xE7, 0x8C, 0xAB}, cat},
           {"UTF-8 with a mark", {0xEF, 0xBB, 0xBF, 'A', 0xE7, 0x8C, 0xAB}, cat},
           {"UTF-16 LE", {0xFF, 0xFE, 'A', 0, 0x2B, 0x73}, cat},
           {"UTF-16 BE", {0xFE, 0xFF, 0, 'A', 0x73, 0x2B}, cat},
           {"UTF-16 surrogate pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, emoji},
           {"UTF-32 LE", {0xFF, 0xFE, 0, 0, 0x00, 0xF6, 0x01, 0}, emoji},
           {"UTF-32 BE", {0, 0, 0xFE, 0xFF, 0, 0, 0, 'A'}, "A"},
           {"only a mark", {0xEF, 0xBB, 0xBF}, ""},
       }) {
    EXPECT_EQ(decode(c.bytes), c.text) << c.what;
  }
}

// Malformed UTF-8 is the engine decoder's, checked with every reader in
// tests/resources/same_text_test.cpp; here, what only UTF-16 and UTF-32 have.
TEST(DecodeText, WhatDoesNotDecodeInUtf16And32BecomesAReplacementCharacter) {
  // U+FFFD in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::vector<int> bytes;
    std::string text;
  };
  // Only the broken unit is replaced, so the "A" beside it survives. The last value, 0x110000, is
  // one past the highest code point.
  for (const Case& c : std::vector<Case>{
           {"a lone UTF-16 surrogate", {0xFF, 0xFE, 0x3D, 0xD8, 'A', 0}, r + "A"},
           {"an odd UTF-16 tail", {0xFE, 0xFF, 0, 'A', 0}, "A" + r},
           {"a UTF-32 value out of range", {0, 0, 0xFE, 0xFF, 0, 0x11, 0, 0}, r},
       }) {
    EXPECT_EQ(decode(c.bytes), c.text) << c.what;
  }
}

}  // namespace
