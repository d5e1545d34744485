/*
 * Turns tab-separated text into rows whose cells follow the schema's column order, whatever order
 * the spreadsheet has them in. The first non-empty line is the header, from which a mapping from
 * schema column to spreadsheet column is built; each later line is split, checked and reordered
 * through that mapping. The first problem found throws a SpreadsheetError with its line number, so
 * a caller gets either all the rows or none.
 */
#include "spreadsheet.h"

#include "engine/utf8.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace tablegen {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Cuts at each tab, so n tabs give n + 1 cells and empty cells are kept: "a", tab, tab, "b" gives
// "a", "" and "b". The cells are views into the line and copy nothing.
std::vector<std::string_view> splitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (;;) {
    const auto tab = line.find('\t');
    cells.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) {
      return cells;
    }
    line.remove_prefix(tab + 1);
  }
}

bool isPadded(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
  return !text.empty() && (kWhiteSpace.find(text.front()) != std::string_view::npos ||
                           kWhiteSpace.find(text.back()) != std::string_view::npos);
}

// For each schema column, the index of the spreadsheet column that holds it.
std::vector<std::size_t> mapHeader(int line, const std::vector<std::string_view>& header,
                                   std::span<const Column> columns) {
  // Indexed by schema column and filled in header order; a slot already set means a repeated name,
  // and one still empty at the end a missing column.
  std::vector<std::optional<std::size_t>> positions(columns.size());
  for (std::size_t at = 0; at < header.size(); ++at) {
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const Column& c) { return c.name == header[at]; });
    if (column == columns.end()) {
      throw SpreadsheetError(line, fmt::format("unknown column \"{}\"", header[at]));
    }
    auto& position = positions[static_cast<std::size_t>(column - columns.begin())];
    if (position) {
      throw SpreadsheetError(line, fmt::format("duplicate column \"{}\"", header[at]));
    }
    position = at;
  }
  std::vector<std::size_t> mapping;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!positions[i]) {
      throw SpreadsheetError(line, fmt::format("missing column \"{}\"", columns[i].name));
    }
    // With schema columns ID, A, B and a header reading B, ID, A, the mapping is 1, 2, 0.
    mapping.push_back(*positions[i]);
  }
  return mapping;
}

}  // namespace

std::vector<SpreadsheetRow> parseSpreadsheet(std::string_view text,
                                             std::span<const Column> columns) {
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::vector<SpreadsheetRow> rows;
  std::optional<std::vector<std::size_t>> mapping;
  std::map<std::string, int, std::less<>> keyLines;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank lines are skipped, so the numbers in messages match the lines in the
    // file.
    ++lineNumber;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    if (!engine::isValidUtf8(line)) {
      throw SpreadsheetError(lineNumber, "the line is not valid UTF-8");
    }
    const auto cells = splitCells(line);
    if (!mapping) {
      mapping = mapHeader(lineNumber, cells, columns);
      continue;
    }
    // The header passed mapHeader, so it has exactly one cell per schema column. An equal count
    // here therefore keeps every index in the mapping within the row.
    if (cells.size() != columns.size()) {
      throw SpreadsheetError(lineNumber, fmt::format("the row has {} cells; the header has {}",
                                                     cells.size(), columns.size()));
    }
    SpreadsheetRow row{lineNumber, {}};
    for (const std::size_t at : *mapping) {
      row.cells.emplace_back(cells[at]);
    }
    const std::string& key = row.cells.front();
    if (key.empty()) {
      throw SpreadsheetError(lineNumber, fmt::format("the row has an empty {}", columns[0].name));
    }
    if (isPadded(key)) {
      throw SpreadsheetError(
          lineNumber,
          fmt::format("the {} \"{}\" starts or ends with white space", columns[0].name, key));
    }
    // When the key is present already, emplace leaves the old entry alone, so the message can name
    // the line where it first appeared.
    if (const auto [first, added] = keyLines.emplace(key, lineNumber); !added) {
      throw SpreadsheetError(lineNumber, fmt::format("duplicate {} \"{}\" (first on line {})",
                                                     columns[0].name, key, first->second));
    }
    rows.push_back(std::move(row));
  }
  // Reached without a header when the text is empty or has only blank lines. A header with no rows
  // below it is accepted and gives an empty list.
  if (!mapping) {
    throw SpreadsheetError(1, "the spreadsheet is empty: the first line must name the columns");
  }
  return rows;
}

}  // namespace tablegen
