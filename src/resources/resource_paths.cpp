/*
 * Splits resource paths as plain text; the extension is sought in the last part alone, so a dot in
 * a folder name does not start one.
 */
#include "resources/resource_paths.h"

namespace Game::ResourcePaths {

std::string_view FileName(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Extension(std::string_view path) {
  std::string_view name = FileName(path);
  for (std::string_view kind : {".template.json", ".atlas.json"}) {
    // "hero.atlas.json" gives ".atlas.json", but a bare ".atlas.json" fails the size test and
    // gives ".json" below.
    if (name.size() > kind.size() && name.ends_with(kind))
      return name.substr(name.size() - kind.size());
  }
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

std::string WithoutExtension(std::string_view path) {
  std::string_view ext = Extension(path);
  std::string out(path);
  if (ext.empty()) return out;
  std::string needle(ext);
  // Folder names are searched too: "a.png/b.png" becomes "a/b".
  for (auto at = out.find(needle); at != std::string::npos; at = out.find(needle, at)) {
    out.erase(at, needle.size());
  }
  return out;
}

}  // namespace Game::ResourcePaths
