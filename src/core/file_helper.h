#pragma once
// Game::FileHelper: bytes and text from the resource store or the file system, and text files
// written. Failures are warnings in the engine log and a null (or false) result.
//
// Files are read whole, up to kMaxReadBytes; a larger file is a failed read. Text comes back
// as UTF-8 whatever the byte-order mark says (text_decoding.h). A written file is replaced
// atomically: a failure leaves the old file as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class FileHelper {
 public:
  enum class LoadType {
    Resource = 0,  // a text asset of the resource store, by resource path
    IO = 1,        // a file of the file system, by full path
  };

  static constexpr std::uintmax_t kMaxReadBytes = 32u << 20;

  // Null for an empty path, a missing resource (silently) or a failed file read (a warning).
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view filePath,
                                                            LoadType loadType);
  static std::optional<std::string> ReadText(std::string_view filePath, LoadType loadType);
  // Replaces the file at `path` with `text` (UTF-8, no byte-order mark). False, writing
  // nothing, for an empty text or path; false with a warning when writing fails.
  static bool WriteText(std::string_view text, std::string_view path);

  // A file's bytes without logging (up to kMaxReadBytes); `error` says why on failure.
  static std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path,
                                                           std::string* error);
  // Replaces the file atomically, without logging; `error` says why on failure.
  static bool WriteFile(std::string_view path, std::string_view content, std::string* error);
};

std::string_view toString(FileHelper::LoadType type);

}  // namespace Game
