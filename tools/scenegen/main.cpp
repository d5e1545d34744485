// scenegen: writes the game's scene "Scenes/game", the board templates under "Prefab/" and the
// window templates under "UIPrefabs/" into
// the resource store folder given on the command line, where artgen has drawn the pictures
// the menus are decorated with. The same pictures always give the same files.

#include "board_templates.h"
#include "content_writer.h"
#include "engine/file_io.h"
#include "game_scene.h"
#include "picture_shelf.h"
#include "window_templates.h"

#include <fmt/format.h>
#include <exception>

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  if (argc != 2) {
    fmt::print(stderr, "usage: scenegen <resources folder>\n");
    return 2;
  }
  try {
    const auto pictures = content::listPictures(argv[1], {"Pic"}, content::kDecorations);
    content::ContentWriter writer(argv[1]);
    writer.writeScene("Scenes/game", content::buildGameScene(pictures));
    content::writeBoardTemplates(writer);
    content::writeWindowTemplates(writer);
  } catch (const std::exception& e) {
    fmt::print(stderr, "scenegen: {}\n", e.what());
    return 1;
  }
  return 0;
}
