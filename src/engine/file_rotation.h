#pragma once
// Keeping files that only grow (the log, the analytics events) to a bounded size.

#include <cstdint>
#include <filesystem>

namespace engine {

// When `path` holds more than `maxBytes` bytes, renames it to "PATH.1" (replacing an older
// "PATH.1"), so that the next write starts a new file and one old file is kept. Returns true
// when it rotated. A missing file, or one that cannot be renamed, is left as it is.
bool rotateFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace engine
