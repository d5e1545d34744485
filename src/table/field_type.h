#pragma once
// Field kinds and field tags of the table format.

#include <cstdint>

namespace tabfile {

// The kind codes a generator puts into the high half of a tag.
enum class FieldType : std::int32_t {
  None = 0,
  Int32 = 1,
  Int64 = 2,
  UInt32 = 3,
  UInt64 = 4,
  Float = 5,
  String = 6,
  Bool = 7,
  Enum = 8,
  Struct = 9,
};

// A field's tag: its kind code in the high half, its index within the containing struct
// (from 0, in declaration order) in the low half. Readers match tags as whole values.
constexpr std::int32_t makeTag(std::int32_t kind, std::int32_t index) {
  return (kind << 16) | index;
}

constexpr std::int32_t makeTag(FieldType kind, std::int32_t index) {
  return makeTag(static_cast<std::int32_t>(kind), index);
}

}  // namespace tabfile
