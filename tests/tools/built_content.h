#pragma once
// Where the content tests find what the generators made: the build's content tree.

#include <filesystem>
#include <string>
#include <string_view>

// The file at `path` (UTF-8, relative to the content tree) of the build's content.
inline std::filesystem::path builtContent(std::string_view path) {
  return std::filesystem::path(PICPUZZLE_BUILD_ASSETS_DIR) / "content" /
         std::filesystem::path(std::u8string(path.begin(), path.end()));
}
