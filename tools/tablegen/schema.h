#pragma once
// The schema of the language table: the columns of a row (languageDefine) with the tags that
// carry them, and the list of rows in the top-level Table. The generated code and the table
// file are both derived from it, and its build id ties the two together.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tablegen {

struct Column {
  std::string_view name;
  std::int32_t tag;
};

inline constexpr std::string_view kRowType = "languageDefine";
inline constexpr std::string_view kRowListField = "language";

// ID first, then one column per language, in row-field order.
std::span<const Column> languageColumns();

// The tag of one row in the Table's body.
std::int32_t rowListTag();

// The MD5 of the schema's description (type and field names with their tags), as 32
// lowercase hexadecimal characters. It changes whenever the generated code would.
std::string buildId();

}  // namespace tablegen
