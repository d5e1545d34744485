/*
 * Saves pictures as PNG files and remembers each path it wrote, so that a later sweep can delete
 * whatever else is in a folder. Sweep only after all writes to that folder have finished, or
 * pictures still to come count as strays.
 */
#include "sprite_writer.h"

#include "engine/file_io.h"
#include "png_file.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace artgen {

SpriteWriter::SpriteWriter(std::filesystem::path resourcesDir)
    : resourcesDir_(std::move(resourcesDir)) {}

void SpriteWriter::write(std::string_view path, const Image& image) {
  std::filesystem::path file = resourcesDir_ / engine::files::pathFromUtf8(path);
  file += ".png";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder " + file.parent_path().string() + ": " +
                             ec.message());
  }
  std::string error;
  if (!engine::files::writeAtomically(file, encodePng(image), &error)) {
    throw std::runtime_error(error);
  }
  // Locked only now, so that threads encode and save in parallel; a failed write is never
  // recorded.
  const std::lock_guard lock(mutex_);
  written_.insert(file);
}

int SpriteWriter::removeOthersIn(std::string_view folder) {
  const std::filesystem::path dir = resourcesDir_ / engine::files::pathFromUtf8(folder);
  const std::lock_guard lock(mutex_);
  // Strays are gathered first because deleting during the listing could disturb the iterator.
  // Subfolders count too, and go with their contents.
  std::vector<std::filesystem::path> strays;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!written_.contains(entry.path())) strays.push_back(entry.path());
  }
  for (const auto& stray : strays) std::filesystem::remove_all(stray);
  return static_cast<int>(strays.size());
}

}  // namespace artgen
