#pragma once
// The MD5 digest (RFC 1321) that a table file carries over its body.

#include <cstdint>
#include <span>
#include <string>

namespace tabfile {

// The digest of `bytes` as 32 lowercase hexadecimal characters, two per byte in byte order.
std::string md5Hex(std::span<const std::uint8_t> bytes);

}  // namespace tabfile
