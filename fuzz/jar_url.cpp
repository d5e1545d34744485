// The URL loader: the input's first line ends a jar:file:// URL into a package whose bytes
// are the rest of the input; the whole input is also parsed as a URL. An entry is read only
// when its name stays inside the package.

#include "engine/bundles/url_loader.h"
#include "engine/log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path& packageFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("picpuzzle-fuzz-jar-" + std::to_string(::getpid()) + ".apk");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::setStderrEnabled(false);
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
  std::ofstream(packageFile(), std::ios::binary | std::ios::trunc)
      .write(package.data(), std::streamsize(package.size()));
  auto url = "jar:file://" + packageFile().string() + "!/" + std::string(entry);
  engine::UrlLoader::readable(url, error);
  engine::UrlLoader::read(url, error);
  return 0;
}
