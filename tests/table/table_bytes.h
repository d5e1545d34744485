#pragma once
// Table bytes written by hand, independently of tabfile::DataWriter, so that tests can also
// build files the writer would never produce (wrong lengths, stray tags, cut-off values).

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "table/md5.h"

namespace tabletest {

class Bytes {
 public:
  Bytes& int32(std::int32_t value) {
    const std::size_t at = data.size();
    data.resize(at + 4);
    std::memcpy(data.data() + at, &value, 4);
    return *this;
  }
  Bytes& string(std::string_view text) {
    int32(static_cast<std::int32_t>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  // A tag followed by a string value.
  Bytes& field(std::int32_t tag, std::string_view text) { return int32(tag).string(text); }
  // A struct: its length, then its bytes.
  Bytes& structure(const Bytes& fields) {
    int32(static_cast<std::int32_t>(fields.data.size()));
    return append(fields);
  }
  Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  Bytes& append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }

  std::vector<std::uint8_t> data;
};

inline constexpr std::int32_t kRowTag = 0xa0000;
inline constexpr std::int32_t kIdTag = 0x60000;
inline constexpr std::int32_t kEnglishTag = 0x60001;
inline constexpr std::int32_t kKoreanTag = 0x60008;

// A whole file: "TT", version, build id, the MD5 of `body`, then `body`.
inline Bytes tableFile(std::string_view buildId, const Bytes& body, std::int32_t version = 4) {
  Bytes file;
  file.string("TT").int32(version).string(buildId).string(tabfile::md5Hex(body.data));
  return file.append(body);
}

// A row with tag and length, from its fields.
inline Bytes row(const Bytes& fields) {
  return Bytes().int32(kRowTag).structure(fields);
}

}  // namespace tabletest
