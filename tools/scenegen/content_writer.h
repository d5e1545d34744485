#pragma once
// Writes scene and template files into the resource store's folder.

#include "scene_object.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>

namespace content {

// Its writes may run on several threads at once.
class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path resourcesDir);

  // The scene at resource path `path` ("Scenes/game" becomes Scenes/game.json).
  void writeScene(std::string_view path, const Json& scene);
  // The object template at resource path `path` (a .template.json file).
  void writeTemplate(std::string_view path, const Json& objectTemplate);

  // Deletes every file in the resource folder `folder` that this writer did not write: the
  // game lists whole template folders, so a level left over from an older set would still
  // be played. Returns the number deleted.
  int removeOthersIn(std::string_view folder);

 private:
  // Replaces the file atomically; throws std::runtime_error naming it when that fails.
  void write(std::string_view path, std::string_view extension, const Json& content);

  std::filesystem::path resourcesDir_;
  std::mutex writtenMutex_;
  std::set<std::filesystem::path> written_;
};

}  // namespace content
