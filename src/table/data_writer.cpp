/*
 * Appends values to a growing byte buffer and puts a header in front of a finished body. Struct
 * lengths are written as 0 first and patched once the fields are in place.
 */
#include "table/data_writer.h"

#include <fmt/format.h>

#include <cstring>
#include <limits>

#include "table/data_reader.h"
#include "table/md5.h"
#include "table/table_error.h"

namespace tabfile {
namespace {

void putInt32(std::uint8_t* at, std::int32_t value) {
  std::memcpy(at, &value, sizeof value);
}

// Lengths are stored as signed 32-bit values, so anything above 2147483647 is refused rather than
// wrapped.
std::int32_t checkedLength(std::size_t length) {
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw InvalidArgument(
        fmt::format("A table value of {} bytes does not fit a 32-bit length", length));
  }
  return static_cast<std::int32_t>(length);
}

}  // namespace

void DataWriter::WriteInt32(std::int32_t value) {
  const std::size_t at = m_bytes.size();
  m_bytes.resize(at + sizeof value);
  putInt32(m_bytes.data() + at, value);
}

void DataWriter::WriteString(std::string_view text) {
  WriteInt32(checkedLength(text.size()));
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

std::size_t DataWriter::BeginStruct() {
  // An offset rather than a pointer, since later writes may reallocate the buffer.
  const std::size_t lengthAt = m_bytes.size();
  WriteInt32(0);
  return lengthAt;
}

void DataWriter::EndStruct(std::size_t lengthAt) {
  // The length leaves out its own four bytes: opened at 10 and closed at size 22, the struct
  // stores 22 - 14 = 8.
  const std::size_t fieldsAt = lengthAt + sizeof(std::int32_t);
  putInt32(m_bytes.data() + lengthAt, checkedLength(m_bytes.size() - fieldsAt));
}

std::vector<std::uint8_t> composeTableFile(std::string_view buildID,
                                           std::span<const std::uint8_t> body) {
  // The order of these fields must match what DataReader::ReadHeader reads.
  DataWriter header;
  header.WriteString(FileTag);
  header.WriteInt32(CombineFileVersion);
  header.WriteString(buildID);
  header.WriteString(md5Hex(body));
  std::vector<std::uint8_t> file = header.Bytes();
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace tabfile
