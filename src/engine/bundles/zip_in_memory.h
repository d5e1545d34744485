#pragma once
// The plain zip archives bundletool writes, read straight from their bytes in memory: the
// central directory without a zip library's per-entry bookkeeping (no time stamps converted,
// no layered readers), and an entry kept as it is or deflated with one inflate. Anything else
// (ZIP64, split or encrypted archives, other compression methods) is left to libzip.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::zip_in_memory {

struct Record {
  std::string name;
  std::uint64_t size = 0, compressedSize = 0, localHeader = 0;
  std::uint32_t crc = 0;
  std::uint16_t method = 0;
};

inline constexpr std::uint16_t kStored = 0, kDeflated = 8;

// The directory's records in its order; nothing when the archive is not one this reader
// takes (libzip then opens it, or says why it cannot). At most `maxRecords` are read.
std::optional<std::vector<Record>> readDirectory(std::span<const std::uint8_t> archive,
                                                 std::uint64_t maxRecords);

// The bytes of a stored or deflated entry, checked against its sizes and checksum; nothing
// with `error` filled when they are damaged.
std::optional<std::vector<std::uint8_t>> readEntry(std::span<const std::uint8_t> archive,
                                                   const Record& record, std::string& error);

}  // namespace engine::zip_in_memory
