#pragma once
// Where the player finds the game's files: the resource store tree (resources/) and the
// shipped read-only files (streaming/). An installed player keeps them at a fixed place
// relative to its own program (<prefix>/bin/picpuzzle, <prefix>/share/picpuzzle), so a tree
// installed under any prefix, or unpacked anywhere, runs as it is; the build tree links the
// same place to its assets folder.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Where the game's files lie relative to the program's folder ("../share/picpuzzle").
const char* contentFolderFromProgram();

// The folder beside the running program that holds the game's files.
std::filesystem::path installedContentFolder();

// What keeps `folder` from being the game's files, as the end of a sentence ("there is no
// such folder"), or nothing when it holds them. A folder whose streaming files are read from
// elsewhere (`needStreaming` false) needs only its resources.
std::optional<std::string> contentFolderProblem(const std::filesystem::path& folder,
                                                bool needStreaming);

// The one line the player says when it cannot play from `folder`, naming it, why, and how to
// point the player at another.
std::string contentFolderMessage(const std::filesystem::path& folder, const std::string& why);

}  // namespace app
