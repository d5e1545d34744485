// Locale names as the player takes them: the LANG variable and --lang's value. Property: every
// name maps to one of the game's languages, the same one each time and by either way.

#include "app/options.h"
#include "engine/platform.h"

#include "fuzz_support.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(fuzz::textOf(data, size));
  const auto language = engine::platform::languageFromLocale(name);
  if (engine::toString(language).empty()) std::abort();
  if (engine::platform::languageFromLocale(name) != language) std::abort();
  std::string error;
  auto options = app::parseOptions({"--lang", name}, error);
  if (!options && error.empty()) std::abort();
  if (options && options->language &&
      engine::platform::languageFromLocale(*options->language) != language)
    std::abort();
  return 0;
}
