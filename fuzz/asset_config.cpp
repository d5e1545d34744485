// The asset config reader: the input is the text of "Config/build_info_temp". It is either
// refused as a whole or gives entries whose fields hold no "|".

#include "resources/asset_config.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto entries = Game::AssetConfigTools::ParseConfig(text);
    if (!entries) {
      if (!text.empty()) std::abort();
      return 0;
    }
    for (const auto& e : *entries) {
      if (e.pathInResources.find('|') != std::string::npos ||
          e.bundleName.find('|') != std::string::npos) {
        std::abort();
      }
    }
  } catch (const Game::AssetConfigError& e) {
    if (e.line() < 1) std::abort();
  }
  return 0;
}
