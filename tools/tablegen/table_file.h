#pragma once
// The binary table file built from the spreadsheet's rows.

#include "spreadsheet.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tablegen {

// The whole file: header with build id and digest, then one row struct per row in order.
// Within a row the key is always written; empty cells are left out (a reader starts every
// field as the empty string).
std::vector<std::uint8_t> buildTableFile(std::span<const SpreadsheetRow> rows);

}  // namespace tablegen
