#pragma once
// The one table of UTF-8 inputs, well-formed and not, with the text each must read as: every
// reader of text in the program is checked against it.

#include <string_view>

namespace utf8cases {

struct Case {
  std::string_view name;
  std::string_view bytes;
  std::string_view text;  // `bytes` decoded: each maximal ill-formed subpart one U+FFFD
};

inline constexpr Case kCases[] = {
    {"ascii", "plain text", "plain text"},
    {"two three and four bytes", "T\xC3\xACm \xE7\x81\xAB \xF0\x9F\x8D\x8E",
     "T\xC3\xACm \xE7\x81\xAB \xF0\x9F\x8D\x8E"},
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     "a\uFFFD\uFFFDb"},
    {"byte that never starts a sequence", "ok\xFFok", "ok\uFFFDok"},
    {"lead above F4", "\xF5\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlong two-byte space", "\xC0\xA0", "\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"},
    {"overlong four-byte", "\xF0\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"three-byte cut short before ascii",
     "\xE1\x80"
     "A",
     "\uFFFD"
     "A"},
    {"four-byte cut short at the end", "x\xF0\x9F\x8D", "x\uFFFD"},
    {"two-byte cut short at the end", "a\xC3", "a\uFFFD"},
    {"cut short after ascii run of eight", "01234567\xE2\x82", "01234567\uFFFD"},
    // The example of the Unicode Standard's chapter 3 (U+FFFD substitution).
    {"standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     "a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

}  // namespace utf8cases
