#pragma once
// What the fuzz targets share: quiet logging and a private folder for readers that take a
// file rather than bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace fuzz {

// Turns the engine log's terminal output off (fuzzing would print millions of lines) and
// returns a folder of this process, created once and removed at exit.
const std::filesystem::path& scratchFolder();

// Writes the bytes to `name` inside the scratch folder and returns its path.
std::filesystem::path writeScratchFile(std::string_view name, std::span<const std::uint8_t> bytes);

inline std::span<const std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
