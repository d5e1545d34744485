/*
 * Turns a set of resource folders into one sorted list of sprite paths without extensions, and
 * cuts the last part out of such a path.
 */
#include "picture_shelf.h"

#include "engine/file_io.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace content {

namespace {

std::string toUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::vector<std::string> listPictures(const std::filesystem::path& resourcesDir,
                                      const std::vector<std::string>& folders, std::size_t needed) {
  std::vector<std::string> paths;
  for (const std::string& folder : folders) {
    // The error code form keeps the constructor from throwing, so the error raised below can name
    // the folder.
    std::error_code ec;
    std::filesystem::directory_iterator it(resourcesDir / engine::files::pathFromUtf8(folder), ec);
    if (ec) {
      throw std::runtime_error("cannot list the picture folder \"" + folder +
                               "\": " + ec.message());
    }
    for (const auto& entry : it) {
      // The match is exact, so ".PNG" is passed over.
      if (entry.path().extension() == ".png") {
        paths.push_back(folder + "/" + toUtf8(entry.path().stem()));
      }
    }
  }
  // Directory order is unspecified. Sorting full paths across all folders makes the result the
  // same whatever order the folders are read in.
  std::sort(paths.begin(), paths.end());
  if (paths.size() < needed) {
    throw std::runtime_error("the picture folders hold " + std::to_string(paths.size()) +
                             " pictures; the levels need at least " + std::to_string(needed));
  }
  return paths;
}

std::string pictureName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace content
