#pragma once
// What the fuzz targets share: quiet logging, a file in memory for readers that take a path
// rather than bytes, and a private folder for an engine's store and data.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace fuzz {

// Turns the engine log's terminal output off (fuzzing would print millions of lines).
void quiet();

// Turns the log quiet and returns a folder of this process, created once and removed at exit.
const std::filesystem::path& scratchFolder();

// Puts the bytes in this process's one memory file (nothing reaches a disk or the temporary
// folder) and returns a path that opens it, "/proc/self/fd/N".
std::filesystem::path memoryFile(std::span<const std::uint8_t> bytes);

inline std::span<const std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
