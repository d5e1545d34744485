// The engine's one UTF-8 decoder against the table of inputs every reader shares.

#include "engine/utf8.h"
#include "malformed_utf8.h"

#include <gtest/gtest.h>

namespace {

std::string encoded(const std::u32string& codepoints) {
  std::string out;
  for (char32_t c : codepoints) engine::appendUtf8(out, c);
  return out;
}

TEST(Utf8, EveryMaximalIllFormedSubpartIsOneReplacementCharacter) {
  for (const auto& c : utf8cases::kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::toValidUtf8(c.bytes), c.text);
    EXPECT_EQ(engine::isValidUtf8(c.bytes), c.bytes == c.text);
    // Code point by code point, the same text.
    EXPECT_EQ(encoded(engine::decodeUtf8(c.bytes)), c.text);
  }
}

TEST(Utf8, ACharacterTellsItsLengthAndWhetherItWasWellFormed) {
  const std::string_view bytes = "\xE7\x81\xAB\xE0\x80";
  const auto fire = engine::decodeUtf8At(bytes, 0);
  EXPECT_EQ(fire.codepoint, U'火');
  EXPECT_EQ(fire.length, 3u);
  EXPECT_TRUE(fire.wellFormed);
  const auto broken = engine::decodeUtf8At(bytes, 3);
  EXPECT_EQ(broken.codepoint, engine::kReplacementCharacter);
  EXPECT_EQ(broken.length, 1u);  // E0 is never followed by 80
  EXPECT_FALSE(broken.wellFormed);
}

TEST(Utf8, WritingReplacesWhatIsNoCharacter) {
  std::string out;
  for (char32_t c : {char32_t{0x41}, char32_t{0xD800}, char32_t{0x110000}, char32_t{0x1F34E}}) {
    engine::appendUtf8(out, c);
  }
  EXPECT_EQ(out, "A\uFFFD\uFFFD\U0001F34E");
}

}  // namespace
