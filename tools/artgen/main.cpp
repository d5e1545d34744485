// artgen: draws every picture of the game into the resource store folder given on the
// command line, from the installed Noto fonts. The same fonts always give the same files.
//   artgen RESOURCES                 the game's pictures
//   artgen --icons THEME_DIR NAME    the game's icon, THEME_DIR/hicolor/NxN/apps/NAME.png

#include "app_icon.h"
#include "countdown_art.h"
#include "emoji_art.h"
#include "engine/file_io.h"
#include "font_files.h"
#include "image_transforms.h"
#include "parallel.h"
#include "sprite_writer.h"
#include "ui_art.h"

#include <fmt/format.h>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

// Lists every picture as a recipe first and draws afterwards, so the slow work can be spread over
// the cores.
void generate(const std::filesystem::path& resourcesDir) {
  artgen::FontFile emojiFile, digitFile;
  {
    // Both results are copied out as plain paths and face indexes, so the font list is needed only
    // inside this block.
    const artgen::InstalledFonts fonts;
    emojiFile = fonts.find("Noto Color Emoji", "Regular");
    digitFile = fonts.find("Noto Sans", "Bold");
  }
  // Declaration order matters: the faces live only as long as the library, and the recipes keep
  // references to the fonts, so each must outlive what follows it.
  artgen::FreeTypeLibrary freetype;
  const artgen::EmojiFont emoji(freetype, emojiFile);
  const artgen::OutlineFont digits(freetype, digitFile, artgen::kCountdownFontSize);

  artgen::PictureList pictures;
  artgen::addEmojiPictures(pictures, emoji);
  artgen::addCountdownPictures(pictures, digits);
  artgen::addUiPictures(pictures);

  artgen::SpriteWriter writer(resourcesDir);
  // A failure in any recipe is rethrown here, so the clean-up below is reached only once every
  // picture has been written.
  artgen::forEachInParallel(
      pictures.size(), [&](std::size_t i) { writer.write(pictures[i].path, pictures[i].draw()); });
  for (std::string_view folder : {artgen::kCategoryFolder, artgen::kCardFolder}) {
    if (const int removed = writer.removeOthersIn(folder); removed > 0) {
      fmt::print(stderr, "artgen: removed {} old file(s) from {}\n", removed, folder);
    }
  }
}

// Draws the icon once and scales each size straight from that master, so no size inherits the blur
// of another.
void generateIcons(const std::filesystem::path& themeDir, std::string_view name) {
  const artgen::Image largest = artgen::drawAppIcon();
  artgen::SpriteWriter writer(themeDir);
  artgen::forEachInParallel(artgen::kAppIconSizes.size(), [&](std::size_t i) {
    const int size = artgen::kAppIconSizes[i];
    // At 512 the master is used unscaled; at 16 the path becomes hicolor/16x16/apps/NAME.
    writer.write(fmt::format("hicolor/{0}x{0}/apps/{1}", size, name),
                 size == largest.width() ? largest : artgen::resized(largest, size, size));
  });
}

}  // namespace

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  // The count is checked first, so argv[1] is read only when it exists.
  const bool icons = argc == 4 && std::string_view(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    fmt::print(stderr,
               "usage: artgen <resources folder>\n"
               "       artgen --icons <icon theme folder> <icon name>\n");
    return 2;
  }
  try {
    if (icons) {
      generateIcons(argv[2], argv[3]);
    } else {
      generate(argv[1]);
    }
  } catch (const std::exception& e) {
    // Exceptions from worker threads arrive here too, giving status 1; wrong usage gives 2.
    fmt::print(stderr, "artgen: {}\n", e.what());
    return 1;
  }
  return 0;
}
