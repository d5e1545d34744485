// The shipped advert configuration reader, on the file's bytes.

#include "ads/ad_config.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  ParseAdConfig(fuzz::bytesOf(data, size), "ads_config.json");
  return 0;
}
