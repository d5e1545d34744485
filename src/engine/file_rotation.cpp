/*
 * Compares a file's size with a limit and moves a file that has reached it to its ".1" name.
 */
#include "engine/file_rotation.h"

#include <system_error>

namespace engine {

std::filesystem::path rotatedPath(const std::filesystem::path& path) {
  std::filesystem::path old = path;
  old += ".1";
  return old;
}

bool rotateFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string* error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and returns false with error untouched; a size equal to maxBytes
  // rotates.
  if (ec || size < maxBytes) return false;
  // rename() replaces the older copy in one step.
  std::filesystem::rename(path, rotatedPath(path), ec);
  if (ec) {
    if (error) *error = "\"" + path.string() + "\" could not be rotated: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
