#pragma once
// Reading the language spreadsheet: UTF-8 tab-separated text whose first line names the
// columns (each column of the schema exactly once, in any order) and whose other lines are
// rows, one cell per column. Cells are taken as written: the two characters \n stay two
// characters. Empty lines are skipped.

#include "schema.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

struct SpreadsheetRow {
  int line;  // 1-based line in the spreadsheet
  // One cell per schema column, in schema order.
  std::vector<std::string> cells;
};

// A spreadsheet that cannot become a table, with the line at fault.
class SpreadsheetError : public std::runtime_error {
 public:
  SpreadsheetError(int line, const std::string& message)
      : std::runtime_error(message), m_line(line) {}
  int line() const noexcept { return m_line; }

 private:
  int m_line;
};

// The rows of `text`, checked against `columns` (whose first column is the row key). Refuses
// a missing, unknown or duplicate column, a row with the wrong number of cells, text that is
// not UTF-8, and an empty, padded or repeated key.
std::vector<SpreadsheetRow> parseSpreadsheet(std::string_view text,
                                             std::span<const Column> columns);

}  // namespace tablegen
