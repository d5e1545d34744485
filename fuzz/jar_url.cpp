// The URL loader: the input's first line ends a jar:file:// URL into a package whose bytes
// are the rest of the input; the whole input is also parsed as a URL. An entry is read only
// when its name stays inside the package. The package is a file in memory: nothing is left
// in the temporary folder.

#include "engine/bundles/url_loader.h"
#include "engine/log.h"

#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto parsed = engine::parseUrl(input, error)) {
    if (!parsed->entry.empty() && parsed->entry.find("..") != std::string::npos &&
        (parsed->entry == ".." || parsed->entry.starts_with("../") ||
         parsed->entry.find("/../") != std::string::npos || parsed->entry.ends_with("/.."))) {
      std::abort();
    }
  }
  auto newline = input.find('\n');
  std::string_view entry = input.substr(0, newline);
  std::string_view package =
      newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
  const auto packageFile =
      fuzz::memoryFile({reinterpret_cast<const std::uint8_t*>(package.data()), package.size()});
  auto url = "jar:file://" + packageFile.string() + "!/" + std::string(entry);
  engine::UrlLoader::readable(url, error);
  engine::UrlLoader::read(url, error);
  return 0;
}
