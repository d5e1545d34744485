#pragma once
// The pictures the content can show: the sprites artgen put into the resource store's picture
// folders, by resource path, in the store's listing order.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// Every sprite of the folders, by resource path ("找分类/00_grapes"), in byte order. Throws
// std::runtime_error, naming the folder, when a folder cannot be read or the folders hold
// fewer than `needed` sprites.
std::vector<std::string> listPictures(const std::filesystem::path& resourcesDir,
                                      const std::vector<std::string>& folders, std::size_t needed);

// The picture's own name, the last part of its path ("00_grapes").
std::string pictureName(const std::string& path);

}  // namespace content
