// The shipped advert configuration reader.

#include "ads/ad_config.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadAdConfig(fuzz::writeScratchFile("ads_config.json", fuzz::bytesOf(data, size)));
  return 0;
}
