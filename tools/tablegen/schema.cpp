/*
 * Derives the table's tags and build id from one ordered list of column names. A column's index
 * goes into its tag, and names and tags together go into the text that is hashed, so the list's
 * order is part of the file format.
 */
#include "schema.h"

#include "table/field_type.h"
#include "table/md5.h"

#include <fmt/format.h>
#include <array>

namespace tablegen {
namespace {

// The kind code of a repeated struct field (a list of rows).
constexpr std::int32_t kListKind = 10;

// Inserting a name anywhere but at the end shifts the index, and so the tag, of each name after
// it.
constexpr std::array<std::string_view, 14> kColumnNames = {
    "ID",           "c_english",   "c_portuguese", "c_russian", "c_spanish",
    "c_chs",        "c_cht",       "c_japanese",   "c_korean",  "c_thai",
    "c_vietnamese", "c_indonesia", "c_french",     "c_german",
};

constexpr auto kColumns = [] {
  std::array<Column, kColumnNames.size()> columns{};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    columns[i] = {kColumnNames[i],
                  tabfile::makeTag(tabfile::FieldType::String, static_cast<std::int32_t>(i))};
  }
  return columns;
}();

}  // namespace

std::span<const Column> languageColumns() {
  return kColumns;
}

std::int32_t rowListTag() {
  return tabfile::makeTag(kListKind, 0);
}

std::string buildId() {
  // The text opens with the row list's entry, then gains one per column, in order.
  std::string description =
      fmt::format("Table.{}:{:#x}:{};", kRowListField, rowListTag(), kRowType);
  for (const Column& column : kColumns) {
    description += fmt::format("{}.{}:{:#x};", kRowType, column.name, column.tag);
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(description.data());
  return tabfile::md5Hex({bytes, description.size()});
}

}  // namespace tablegen
