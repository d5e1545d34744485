#pragma once
// Writes finished pictures into the resource store's folder as PNG sprites.

#include "image.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace artgen {

class SpriteWriter {
 public:
  explicit SpriteWriter(std::filesystem::path resourcesDir);

  // Writes `image` as the sprite at resource path `path` (no extension, '/'-separated),
  // creating folders as needed; a file already there is replaced atomically. Throws
  // std::runtime_error naming the file when it cannot be written. Safe to call from several
  // threads.
  void write(std::string_view path, const Image& image);

  // Deletes every file in the resource folder `folder` that this writer did not write.
  // The game lists whole sprite folders and picks pictures by position, so a picture left
  // over from an older set would shift every one after it. Returns the number deleted.
  int removeOthersIn(std::string_view folder);

 private:
  std::filesystem::path resourcesDir_;
  std::mutex mutex_;  // guards written_
  std::set<std::filesystem::path> written_;
};

}  // namespace artgen
