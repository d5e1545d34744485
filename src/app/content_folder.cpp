/*
 * Works out where the game's files lie and whether a given folder can serve as that place. The
 * default joins a path fixed at build time to the program's folder. The checks return a phrase for
 * the first fault met, which the message builder sets into its sentence.
 */
#include "app/content_folder.h"

#include "engine/platform.h"

#include <system_error>

// Where the game's files lie, relative to the program's folder, as the build configured it.
#ifndef PICPUZZLE_CONTENT_FROM_PROGRAM
#define PICPUZZLE_CONTENT_FROM_PROGRAM "../share/picpuzzle"
#endif

namespace app {

namespace {

std::optional<std::string> missingFolder(const std::filesystem::path& folder, const char* what) {
  std::error_code ec;
  // With an error code a failed lookup does not throw; its status does not count as existing, so
  // it is reported as missing. Links are followed, so a link to a folder passes.
  const auto status = std::filesystem::status(folder, ec);
  if (std::filesystem::is_directory(status)) return std::nullopt;
  if (std::filesystem::exists(status)) return std::string(what) + " is not a folder";
  return std::string(what) + " is missing";
}

}  // namespace

const char* contentFolderFromProgram() {
  return PICPUZZLE_CONTENT_FROM_PROGRAM;
}

std::filesystem::path installedContentFolder() {
  // Normalizing works on the text alone: /opt/bin with ../share/picpuzzle gives
  // /opt/share/picpuzzle.
  return (engine::platform::programFolder() / contentFolderFromProgram()).lexically_normal();
}

std::optional<std::string> contentFolderProblem(const std::filesystem::path& folder,
                                                bool needStreaming) {
  if (auto why = missingFolder(folder, "the folder")) return why;
  if (auto why = missingFolder(folder / "resources", "its resources folder")) return why;
  if (needStreaming) return missingFolder(folder / "streaming", "its streaming folder");
  return std::nullopt;
}

std::string contentFolderMessage(const std::filesystem::path& folder, const std::string& why) {
  return "cannot play: the game's files should be in " + folder.string() + ", but " + why +
         "; reinstall picpuzzle, or name the folder that holds them with --assets DIR";
}

}  // namespace app
