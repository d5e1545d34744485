#pragma once
// Text out of a file's bytes, as UTF-8. A byte-order mark decides the encoding (UTF-8, UTF-16
// or UTF-32, little or big endian) and is dropped; without one the bytes are UTF-8, read by the
// engine's decoder (engine/utf8.h: each maximal ill-formed subpart is one U+FFFD). In UTF-16
// and UTF-32 a lone surrogate or a cut-off last unit becomes U+FFFD. The result is always
// valid UTF-8.

#include <cstdint>
#include <span>
#include <string>

namespace Game {

std::string DecodeText(std::span<const std::uint8_t> bytes);

}  // namespace Game
