/*
 * Serialises each row as a tagged struct of tagged strings, then joins the body with the schema's
 * build id.
 */
#include "table_file.h"

#include "schema.h"
#include "table/data_writer.h"

namespace tablegen {

std::vector<std::uint8_t> buildTableFile(std::span<const SpreadsheetRow> rows) {
  const auto columns = languageColumns();
  tabfile::DataWriter body;
  for (const SpreadsheetRow& row : rows) {
    body.WriteInt32(rowListTag());
    const std::size_t rowStart = body.BeginStruct();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Index 0 is the key column. Leaving out a cell is unambiguous because each string carries
      // its tag.
      if (i == 0 || !row.cells[i].empty()) {
        body.WriteInt32(columns[i].tag);
        body.WriteString(row.cells[i]);
      }
    }
    body.EndStruct(rowStart);
  }
  return tabfile::composeTableFile(buildId(), body.Bytes());
}

}  // namespace tablegen
