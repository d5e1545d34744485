#pragma once
// DataWriter: the encoding side of the table format, for the table generator and for tools
// and tests that need a table file.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tabfile {

class DataWriter {
 public:
  void WriteInt32(std::int32_t value);
  void WriteString(std::string_view text);

  // Opens a struct: its 32-bit length is filled in by the matching EndStruct. Returns the
  // place of that length.
  std::size_t BeginStruct();
  void EndStruct(std::size_t lengthAt);

  const std::vector<std::uint8_t>& Bytes() const noexcept { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// A complete table file: tag "TT", the current version, `buildID`, the digest of `body`, and
// `body` (the top-level fields).
std::vector<std::uint8_t> composeTableFile(std::string_view buildID,
                                           std::span<const std::uint8_t> body);

}  // namespace tabfile
