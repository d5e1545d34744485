// The simulated ad network's settings reader ("ads.json" in the data folder), on the file's
// bytes.

#include "sdk/ads/network_settings.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto settings = sdk::ads::parseNetworkSettings(fuzz::bytesOf(data, size), "ads.json", error);
  if (!settings && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
