// The table file reader on raw bytes: tag, version, build id and digest, then the body.

#include "fuzz_support.h"
#include "table_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readTable(fuzz::bytesOf(data, size));
  return 0;
}
