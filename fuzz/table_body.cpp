// The table body reader: the input is the body, behind a header of this build with the
// body's correct digest, so every input reaches the row reader.

#include "table/data_writer.h"

#include "fuzz_support.h"
#include "table_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readTable(tabfile::composeTableFile(table::Table::GetBuildID(), fuzz::bytesOf(data, size)));
  return 0;
}
