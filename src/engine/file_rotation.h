#pragma once
// Keeps a file that only grows (a log, an event journal) small: once it holds `maxBytes` or
// more, it becomes "<path>.1", replacing the older copy, and the next write to `path` starts
// a new file. So at most the current file and one old one stay on disk.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Rotates `path` when it holds at least `maxBytes`. Returns true when it was moved aside;
// false when it is smaller or missing, or when it could not be moved (then `error`, when
// given, names the path and the reason, and the file stays where it was). Writes nothing to
// the engine log, so the log itself can use it.
bool rotateFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                std::string* error = nullptr);

// The name the old copy takes: "<path>.1".
std::filesystem::path rotatedPath(const std::filesystem::path& path);

}  // namespace engine
