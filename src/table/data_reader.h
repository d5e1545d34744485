#pragma once
// DataReader: the primitives of the table format, read from a shared MemoryStream and checked
// against a bound.
//
// Every fixed-size read first checks that its width fits before the reader's bound
// ("Out of struct bound" otherwise); the stream itself refuses to read past the end of the
// data. A struct gets a sub-reader that shares the stream and is bounded by the struct's own
// byte count, so a field loop ends where the struct's bytes end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "table/deserialize_handler.h"
#include "table/file_state.h"
#include "table/memory_stream.h"

namespace tabfile {

// The first field of every table file.
inline constexpr std::string_view FileTag = "TT";
// The version number of the file layout this reader understands.
inline constexpr std::int32_t CombineFileVersion = 4;

// The enumerations a table stores: 32 bits wide with a fixed underlying type, so that every
// stored value is a valid value of the type.
template <typename T>
concept StoredEnum = std::is_enum_v<T> && std::is_same_v<std::underlying_type_t<T>, std::int32_t>;

class DataReader {
 public:
  // Bounded by the stream's length.
  explicit DataReader(MemoryStream& stream);
  DataReader(MemoryStream& stream, std::int64_t boundPos);
  // A sub-reader over the same stream with its own bound; it inherits ConvertNewLine.
  DataReader(const DataReader& reader, std::int64_t boundPos);

  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  // Whether ReadString turns each two-character sequence \n into a newline.
  bool ConvertNewLine() const noexcept { return _convertNewLine; }
  void SetConvertNewLine(bool convert) noexcept { _convertNewLine = convert; }

  bool IsDataEnough(std::int64_t size) const noexcept {
    return _boundPos >= _reader->Position() + size;
  }
  // Throws OutOfStructBound unless `size` more bytes fit before the bound; never moves.
  void ConsumeData(std::int64_t size) const {
    if (!IsDataEnough(size)) {
      ThrowOutOfStructBound();
    }
  }

  // Checks tag, version, build id (unless `expectBuildID` is absent) and digest, stopping at
  // the first mismatch. On OK the stream stands at the first body field. When given,
  // `fileBuildID` receives the file's build id once it has been read.
  FileState ReadHeader(std::optional<std::string_view> expectBuildID,
                       std::string* fileBuildID = nullptr);

  // How many `structTag` fields lie ahead, walking the fields as a deserializer whose only
  // known field is a list of structs with that tag walks them: such a tag is followed by a
  // length and that many bytes, any other tag stands alone, -1 ends. Moves nothing; it lets
  // a list make room for all its elements at once.
  std::size_t CountStructFields(std::int32_t structTag) const;

  // The next field tag, or -1 when fewer than four bytes are left before the bound.
  std::int32_t ReadTag() { return IsDataEnough(4) ? ReadInt32() : -1; }

  std::int32_t ReadInt32() { return ReadFixed<std::int32_t>(); }
  std::int64_t ReadInt64() { return ReadFixed<std::int64_t>(); }
  std::uint32_t ReadUInt32() { return ReadFixed<std::uint32_t>(); }
  std::uint64_t ReadUInt64() { return ReadFixed<std::uint64_t>(); }
  float ReadFloat() { return ReadFixed<float>(); }
  bool ReadBool() { return ReadFixed<std::uint8_t>() != 0; }
  std::vector<std::uint8_t> ReadBytes();
  std::string ReadString();

  template <StoredEnum T>
  T ReadEnum() {
    return static_cast<T>(ReadInt32());
  }

  // Reads a length-prefixed struct into a new, default-initialised T. The length is checked
  // against the end of the data only, not against this reader's bound; the struct's fields
  // are read through a sub-reader bounded by that length. This reader then goes on from
  // wherever the handler left the shared stream.
  template <typename T>
  T ReadStruct(const DeserializeHandler<T>& handler) {
    const auto length = _reader->Read<std::int32_t>();
    T instance{};
    DataReader fields(*this, _reader->Position() + length);
    handler(instance, fields);
    return instance;
  }

 private:
  template <typename V>
  V ReadFixed() {
    ConsumeData(sizeof(V));
    return _reader->Read<V>();
  }

  // The bytes of a length-prefixed value, consumed.
  std::span<const std::uint8_t> ReadLengthPrefixed();

  [[noreturn]] static void ThrowOutOfStructBound();

  MemoryStream* _reader;
  std::int64_t _boundPos;
  bool _convertNewLine = false;
};

}  // namespace tabfile
