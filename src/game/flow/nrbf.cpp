/*
 * Names the codes of MS-NRBF messages for error texts, and reads and writes the byte, int32 and
 * string values such messages are built from. A Reader keeps one offset that moves past bytes only
 * after they are known to be there, and a failed check leaves by throwing FormatError. The append
 * functions write the layouts the read functions expect, so a change to one side needs the same
 * change to the other.
 */
#include "game/flow/nrbf.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <limits>

namespace nrbf {

namespace {

// Indexed by code; empty names are codes the format does not define.
constexpr std::array<std::string_view, 23> kRecordTypeNames = {
    "SerializedStreamHeader",
    "ClassWithId",
    "SystemClassWithMembers",
    "ClassWithMembers",
    "SystemClassWithMembersAndTypes",
    "ClassWithMembersAndTypes",
    "BinaryObjectString",
    "BinaryArray",
    "MemberPrimitiveTyped",
    "MemberReference",
    "ObjectNull",
    "MessageEnd",
    "BinaryLibrary",
    "ObjectNullMultiple256",
    "ObjectNullMultiple",
    "ArraySinglePrimitive",
    "ArraySingleObject",
    "ArraySingleString",
    "",
    "",
    "",
    "MethodCall",
    "MethodReturn",
};

constexpr std::array<std::string_view, 8> kBinaryTypeNames = {
    "Primitive", "String",      "Object",      "SystemClass",
    "Class",     "ObjectArray", "StringArray", "PrimitiveArray",
};

// Codes 0 and 4 are left empty, so they are described as unknown, just like a code past the end.
constexpr std::array<std::string_view, 19> kPrimitiveTypeNames = {
    "",       "Boolean", "Byte",   "Char",  "",       "Decimal",  "Double",
    "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
    "UInt16", "UInt32",  "UInt64", "Null",  "String",
};

// Gives an empty view both for a gap in the table and for a code beyond it, so callers need a
// single empty() test.
template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, std::uint8_t code) {
  return code < names.size() ? names[code] : std::string_view{};
}

// A LengthPrefixedString's count takes at most 5 bytes of 7 bits each.
constexpr int kMaxLengthPrefixBytes = 5;

}  // namespace

std::string DescribeRecordType(std::uint8_t code) {
  std::string_view name = NameOf(kRecordTypeNames, code);
  return name.empty() ? fmt::format("unknown record type 0x{:02X}", code)
                      : fmt::format("{} ({})", name, code);
}

std::string DescribeBinaryType(std::uint8_t code) {
  std::string_view name = NameOf(kBinaryTypeNames, code);
  return name.empty() ? fmt::format("unknown type {}", code) : std::string(name);
}

std::string DescribePrimitiveType(std::uint8_t code) {
  std::string_view name = NameOf(kPrimitiveTypeNames, code);
  return name.empty() ? fmt::format("unknown primitive type {}", code) : std::string(name);
}

FormatError::FormatError(std::size_t offset, std::string_view reason)
    : std::runtime_error(fmt::format("{} (at offset {})", reason, offset)) {}

// Compares against what is left instead of adding count to the offset, so a huge count cannot wrap
// around. The offset never passes the end, which keeps Remaining() from underflowing.
void Reader::Require(std::size_t count, std::string_view what) const {
  if (count > Remaining()) {
    throw FormatError(offset_, fmt::format("truncated: {} needs {} byte{}, {} left", what, count,
                                           count == 1 ? "" : "s", Remaining()));
  }
}

std::uint8_t Reader::ReadByte(std::string_view what) {
  Require(1, what);
  return bytes_[offset_++];
}

std::int32_t Reader::ReadInt32(std::string_view what) {
  Require(4, what);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300. Building the value
    // unsigned lets the last byte fill the sign bit, so FF FF FF FF ends as -1.
    value |= std::uint32_t{bytes_[offset_++]} << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

std::string Reader::ReadString(std::string_view what) {
  // Kept so that errors about the length point at the first byte of the prefix, not at wherever
  // reading stopped.
  const std::size_t start = offset_;
  std::uint64_t length = 0;
  for (int i = 0;; ++i) {
    if (i == kMaxLengthPrefixBytes) {
      throw FormatError(start, fmt::format("the length prefix of {} is longer than {} bytes", what,
                                           kMaxLengthPrefixBytes));
    }
    if (Remaining() == 0) {
      throw FormatError(start,
                        fmt::format("truncated: the length prefix of {} is cut short", what));
    }
    const std::uint8_t byte = bytes_[offset_++];
    // Each byte adds seven bits, lowest group first, and its top bit says another follows: AC 02
    // gives 44 + (2 << 7) = 300. Five groups make 35 bits, more than 32 bits could hold.
    length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80u) == 0) break;
  }
  if (length > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) {
    throw FormatError(start, fmt::format("the length of {} ({}) exceeds 2^31 - 1", what, length));
  }
  const auto count = static_cast<std::size_t>(length);
  // Checked before the string is built, so a false length cannot cause a large allocation.
  if (count > Remaining()) {
    throw FormatError(
        offset_, fmt::format("truncated: {} is {} bytes long, {} left", what, count, Remaining()));
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), count);
  offset_ += count;
  return text;
}

void AppendByte(std::vector<std::uint8_t>& out, std::uint8_t value) {
  out.push_back(value);
}

void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
}

void AppendString(std::vector<std::uint8_t>& out, std::string_view text) {
  std::size_t length = text.size();
  // Runs at least once, so an empty text still gets its single 0 length byte; 300 is written as AC
  // 02.
  do {
    const auto low = static_cast<std::uint8_t>(length & 0x7Fu);
    length >>= 7;
    out.push_back(length == 0 ? low : static_cast<std::uint8_t>(low | 0x80u));
  } while (length != 0);
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace nrbf
