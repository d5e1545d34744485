// The stored settings reader (settings.json in the data folder).

#include "engine/settings.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = fuzz::writeScratchFile("settings.json", fuzz::bytesOf(data, size));
  engine::Settings settings(file);
  return 0;
}
