#include "engine/file_rotation.h"

#include <system_error>

namespace engine {

bool rotateFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size <= maxBytes) return false;
  std::filesystem::path old = path;
  old += ".1";
  std::filesystem::rename(path, old, ec);
  return !ec;
}

}  // namespace engine
