#pragma once
// Extensions of resource paths, as the managers compare them with the resource store's names.

#include <string>
#include <string_view>

namespace Game::ResourcePaths {

// The extension of the last path part: from its last "." to the end, dot included; empty
// when that "." is missing or the last character. The resource store's two-part kinds count
// as one extension (".template.json", ".atlas.json"), so a template's path in the asset config
// matches the path it is loaded by.
std::string_view Extension(std::string_view path);
// The path without the extension of its last part ("a.png" gives "a", "a.png/b.png" "a.png/b").
std::string WithoutExtension(std::string_view path);
// The last path part, after the last "/".
std::string_view FileName(std::string_view path);

}  // namespace Game::ResourcePaths
