/*
 * Decodes length-prefixed values and checks a file's header over a shared MemoryStream. Readers
 * hold only a pointer to the stream, so it must outlive them, and whatever a sub-reader consumes
 * also moves its parent on. ReadHeader expects the stream at the file's first field, because it
 * consumes the header fields in order.
 */
#include "table/data_reader.h"

#include "engine/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "table/md5.h"
#include "table/table_error.h"

namespace tabfile {
namespace {

// Turns every backslash-n pair into a newline, in place.
void convertNewLines(std::string& text) {
  // The write position never passes the read position, so no unread character is overwritten. A
  // four-character a\nb shrinks to three, and the final erase drops the leftover tail.
  auto out = text.begin();
  for (auto in = text.begin(); in != text.end(); ++in) {
    if (*in == '\\' && in + 1 != text.end() && in[1] == 'n') {
      *out++ = '\n';
      ++in;
    } else {
      *out++ = *in;
    }
  }
  text.erase(out, text.end());
}

}  // namespace

DataReader::DataReader(MemoryStream& stream) : DataReader(stream, stream.Length()) {}

DataReader::DataReader(MemoryStream& stream, std::int64_t boundPos)
    : _reader(&stream), _boundPos(boundPos) {}

DataReader::DataReader(const DataReader& reader, std::int64_t boundPos)
    : _reader(reader._reader), _boundPos(boundPos), _convertNewLine(reader._convertNewLine) {}

void DataReader::ThrowOutOfStructBound() {
  throw OutOfStructBound();
}

std::span<const std::uint8_t> DataReader::ReadLengthPrefixed() {
  const std::int32_t length = ReadInt32();
  // This must come before the bound check, which a negative length would pass, and before the
  // cast, which would turn it into a huge count.
  if (length < 0) {
    throw InvalidArgument(
        fmt::format("Negative byte length {} at position {}", length, _reader->Position() - 4));
  }
  ConsumeData(length);
  return _reader->Take(static_cast<std::size_t>(length));
}

std::vector<std::uint8_t> DataReader::ReadBytes() {
  const auto bytes = ReadLengthPrefixed();
  return {bytes.begin(), bytes.end()};
}

std::string DataReader::ReadString() {
  std::string text = engine::toValidUtf8(ReadLengthPrefixed());
  if (_convertNewLine) {
    convertNewLines(text);
  }
  return text;
}

std::size_t DataReader::CountStructFields(std::int32_t structTag) const {
  const auto bytes = _reader->Bytes();
  const auto readInt32At = [&](std::int64_t at) {
    std::int32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
  };
  // A struct's bound may lie beyond the data, so the smaller limit keeps the raw copies inside the
  // bytes.
  const std::int64_t end = std::min(_boundPos, _reader->Length());
  std::size_t count = 0;
  std::int64_t at = _reader->Position();
  while (at + 4 <= end) {
    const std::int32_t tag = readInt32At(at);
    at += 4;
    if (tag == -1) {
      break;
    }
    if (tag != structTag) {
      continue;
    }
    // As in ReadStruct, the length is limited by the data only, not by the bound.
    if (at + 4 > _reader->Length()) {
      break;
    }
    // For a tag at 0 and a length of 10 at 4, the next tag is at 4 + 4 + 10 = 18. A negative
    // length counts as 0, so the walk still moves forward.
    ++count;
    // In 64 bits: a stored length of 2147483647 must not overflow the sum.
    at += 4 + std::int64_t{std::max(readInt32At(at), 0)};
  }
  return count;
}

FileState DataReader::ReadHeader(std::optional<std::string_view> expectBuildID,
                                 std::string* fileBuildID) {
  if (ReadString() != FileTag) {
    return FileState::InvalidTag;
  }
  if (ReadInt32() != CombineFileVersion) {
    return FileState::InvalidVersion;
  }
  std::string buildID = ReadString();
  // Compared before the id is moved out below; the caller receives the file's id even when it does
  // not match.
  const bool buildMatches = !expectBuildID || *expectBuildID == buildID;
  if (fileBuildID != nullptr) {
    *fileBuildID = std::move(buildID);
  }
  if (!buildMatches) {
    return FileState::InvalidType;
  }
  const std::string storedDigest = ReadString();
  // The digest covers everything after its own field up to the end of the data, whatever
  // this reader's bound.
  const auto body = _reader->Bytes().subspan(static_cast<std::size_t>(_reader->Position()));
  // Hashing a view leaves the position alone, so the first body field is read next.
  return md5Hex(body) == storedDigest ? FileState::OK : FileState::InvalidData;
}

}  // namespace tabfile
