#pragma once
// Building blocks of MS-NRBF messages (the .NET Remoting Binary Format): the record and type
// codes, and little-endian, length-prefixed values read with bounds checks and written back.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

// The codes this system reads or writes; the describe functions below name every other code.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  MessageEnd = 11,
  BinaryLibrary = 12,
};

enum class BinaryType : std::uint8_t { Primitive = 0 };

enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };

template <typename Enum>
constexpr std::uint8_t Code(Enum value) {
  return static_cast<std::uint8_t>(value);
}

// For messages: "ClassWithMembers (3)", or "unknown record type 0x41".
std::string DescribeRecordType(std::uint8_t code);
// For messages: "String", or "unknown type 9".
std::string DescribeBinaryType(std::uint8_t code);
// For messages: "Int64", or "unknown primitive type 4".
std::string DescribePrimitiveType(std::uint8_t code);

// Why a message was refused; the text ends with the offset of the offending bytes.
class FormatError : public std::runtime_error {
 public:
  FormatError(std::size_t offset, std::string_view reason);
};

// Reads one message front to back. Every read first checks that the bytes it needs are there,
// so nothing is allocated or read past the end; a failed check throws FormatError naming
// `what` (e.g. "the library id").
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t ReadByte(std::string_view what);
  std::int32_t ReadInt32(std::string_view what);
  // A LengthPrefixedString: a 7-bit variable-length byte count of at most 5 bytes, then the
  // UTF-8 bytes.
  std::string ReadString(std::string_view what);

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

 private:
  void Require(std::size_t count, std::string_view what) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

void AppendByte(std::vector<std::uint8_t>& out, std::uint8_t value);
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value);
// `text` must be shorter than 2^31 bytes, as the format allows no more.
void AppendString(std::vector<std::uint8_t>& out, std::string_view text);

}  // namespace nrbf
