// The player's command line: the input is the arguments, separated by NUL bytes.

#include "app/options.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string_view text = fuzz::textOf(data, size);
  while (!text.empty()) {
    auto end = text.find('\0');
    args.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
