#pragma once
// Writes scene and template files into the resource store's folder.

#include "scene_object.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace content {

// The text of a scene or template file: indented, with short values kept on one line.
std::string contentText(const Json& content);

class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path resourcesDir);

  // The scene at resource path `path` ("Scenes/game" becomes Scenes/game.json).
  void writeScene(std::string_view path, const Json& scene);
  // The object template at resource path `path` (a .template.json file).
  void writeTemplate(std::string_view path, const Json& objectTemplate);
  // The same from its text, which contentText may make on other threads meanwhile (the writes
  // themselves take turns in a folder).
  void writeTemplateText(std::string_view path, const std::string& text);

  // Deletes every file in the resource folder `folder` that this writer did not write: the
  // game lists whole template folders, so a level left over from an older set would still
  // be played. Returns the number deleted.
  int removeOthersIn(std::string_view folder);

 private:
  // Replaces the file atomically; throws std::runtime_error naming it when that fails.
  void write(std::string_view path, std::string_view extension, const std::string& text);

  std::filesystem::path resourcesDir_;
  std::set<std::filesystem::path> written_;
};

}  // namespace content
