// The stored settings reader (settings.json in the data folder), on the file's bytes.

#include "engine/settings.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  engine::Settings::parse(fuzz::bytesOf(data, size), "settings.json");
  return 0;
}
