/*
 * Splits resource paths by searching from their end; extensions are sought in the last part only,
 * so a dot in a folder name does not count.
 */
#include "resources/resource_paths.h"

namespace Game::ResourcePaths {

std::string_view FileName(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Extension(std::string_view path) {
  std::string_view name = FileName(path);
  // Tested first, as the last dot alone would give ".json" for "hero.atlas.json".
  for (std::string_view kind : {".template.json", ".atlas.json"}) {
    if (name.size() > kind.size() && name.ends_with(kind))
      return name.substr(name.size() - kind.size());
  }
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

std::string WithoutExtension(std::string_view path) {
  // Only the end: "dir.txt/x.txt" is "dir.txt/x".
  return std::string(path.substr(0, path.size() - Extension(path).size()));
}

}  // namespace Game::ResourcePaths
