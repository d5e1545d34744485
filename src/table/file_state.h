#pragma once
// The outcome of checking a table file's header.

#include <cstdint>
#include <string_view>

namespace tabfile {

enum class FileState : std::int32_t {
  OK = 0,
  InvalidTag = 1,
  InvalidVersion = 2,
  InvalidType = 3,  // the build id differs from the one the table code was generated with
  InvalidData = 4,  // the digest does not match the bytes
};

// The state's name as written above ("OK", "InvalidTag", ...).
std::string_view toString(FileState state);

}  // namespace tabfile
