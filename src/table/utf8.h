#pragma once
// Decoding of stored text: UTF-8 without terminator or byte-order mark.

#include <cstdint>
#include <span>
#include <string>

namespace tabfile {

// The text of `bytes` as valid UTF-8: every maximal invalid subsequence (the longest start of
// a well-formed sequence that is cut short, or one stray byte) becomes U+FFFD.
std::string decodeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace tabfile
