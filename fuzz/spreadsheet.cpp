// tablegen's spreadsheet reader. Property: the table file made from the rows it accepts reads
// back, through the game's table reader, to the same rows.

#include "spreadsheet.h"
#include "schema.h"
#include "table_file.h"

#include "fuzz_support.h"
#include "table_read.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto columns = tablegen::languageColumns();
  std::vector<tablegen::SpreadsheetRow> rows;
  try {
    rows = tablegen::parseSpreadsheet(fuzz::textOf(data, size), columns);
  } catch (const tablegen::SpreadsheetError&) {
    return 0;
  }
  auto table = fuzz::readTable(tablegen::buildTableFile(rows));
  if (!table || table->language.size() != rows.size()) std::abort();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const auto& field = table::languageDefineFields[c];
      if (field.name != columns[c].name) std::abort();
      if (table->language[r].*field.member != rows[r].cells[c]) std::abort();
    }
  }
  return 0;
}
