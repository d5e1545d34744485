#pragma once
// Rewriting the pages of an Ogg stream in memory.

#include <cstdint>
#include <vector>

namespace soundgen {

// Gives every page of the Ogg stream in `bytes` the stream serial number `serial` and
// recomputes the page checksums. An encoder picks the serial number at random, so the same
// music would make a different file each time; a fixed one makes the file reproducible.
// Throws std::runtime_error when the bytes are not a sequence of Ogg pages.
void setOggSerialNumber(std::vector<std::uint8_t>& bytes, std::uint32_t serial);

}  // namespace soundgen
