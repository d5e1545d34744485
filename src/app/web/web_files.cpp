// The web player's data folder lies in the browser's IndexedDB (mounted by the page as an
// IDBFS folder): every file the game replaces there is carried into the browser's storage at
// once, so a reload or a closed tab keeps it. The page does the carrying (picpuzzleSync), one
// sync at a time, and says once when the browser refuses to keep anything.

#include "engine/file_io.h"
#include "engine/platform.h"

#include <emscripten.h>

namespace {

bool inDataFolder(const std::filesystem::path& file) {
  const auto folder = engine::platform::persistentDataPath().lexically_normal();
  const auto relative = file.lexically_normal().lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

const bool installed = [] {
  engine::files::setAfterReplace([](const std::filesystem::path& file) {
    if (!inDataFolder(file)) return;
    EM_ASM({
      if (Module.picpuzzleSync) Module.picpuzzleSync();
    });
  });
  return true;
}();

}  // namespace
