#include "ogg_pages.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// The page layout (RFC 3533): capture pattern "OggS", version, flags, 64-bit granule
// position, serial number at 14, page sequence number, checksum at 22, segment count at 26
// and the segment table after it.
constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kSerialAt = 14;
constexpr std::size_t kChecksumAt = 22;
constexpr std::size_t kSegmentCountAt = 26;

// Ogg's CRC-32: polynomial 0x04c11db7, not reflected, starting at zero, no final xor.
std::uint32_t oggChecksum(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
    return table;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ kTable[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

void putLittleEndian(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

void setOggSerialNumber(std::vector<std::uint8_t>& bytes, std::uint32_t serial) {
  std::size_t page = 0;
  while (page < bytes.size()) {
    if (bytes.size() - page < kHeaderSize || std::memcmp(&bytes[page], "OggS", 4) != 0) {
      throw std::runtime_error("the encoded music is not an Ogg stream (bad page at byte " +
                               std::to_string(page) + ")");
    }
    const std::size_t segments = bytes[page + kSegmentCountAt];
    std::size_t size = kHeaderSize + segments;
    if (bytes.size() - page < size) throw std::runtime_error("the encoded music ends mid-page");
    for (std::size_t s = 0; s < segments; ++s) size += bytes[page + kHeaderSize + s];
    if (bytes.size() - page < size) throw std::runtime_error("the encoded music ends mid-page");

    putLittleEndian(&bytes[page + kSerialAt], serial);
    putLittleEndian(&bytes[page + kChecksumAt], 0);
    putLittleEndian(&bytes[page + kChecksumAt], oggChecksum(&bytes[page], size));
    page += size;
  }
}

}  // namespace soundgen
