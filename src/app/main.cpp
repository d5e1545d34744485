// The desktop player: parses the command line, sets up the engine and its backend, opens the
// scene and runs it.

#include "app/options.h"
#include "app/player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// The game's content lies beside the program: <prefix>/bin/picpuzzle, <prefix>/assets/.
std::filesystem::path assetsFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return exe.parent_path().parent_path() / "assets";
}

constexpr const char* kDefaultScene = "Scenes/sample";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) {
    std::cerr << "picpuzzle: " << error << "\n\n" << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  if (options->language) {
    engine::platform::setSystemLanguage(engine::platform::languageFromLocale(*options->language));
  }
  auto assets = assetsFolder();
  engine::platform::setStreamingAssetsPath(assets / "streaming");

  if (!options->headless) {
    std::cerr << "picpuzzle: the window player is not available in this build; run with "
                 "--headless\n";
    return 1;
  }

  engine::Engine::Options engineOptions;
  engineOptions.resourceRoots = {assets / "resources"};
  if (options->dataDir) engineOptions.dataDir = *options->dataDir;
  if (options->seed) engineOptions.seed = *options->seed;
  engine::Engine engine(std::move(engineOptions));

  std::string scene = options->scene.empty() ? kDefaultScene : options->scene;
  if (!engine::loadScene(engine.scene(), scene)) return 1;

  app::RunLimits limits;
  limits.frames = options->frames;
  app::run(engine, nullptr, limits);
  return 0;
}
