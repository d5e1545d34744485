// artgen: draws every picture of the game into the resource store folder given on the
// command line, from the installed Noto fonts. The same fonts always give the same files.

#include "countdown_art.h"
#include "emoji_art.h"
#include "font_files.h"
#include "parallel.h"
#include "sprite_writer.h"
#include "ui_art.h"

#include <fmt/format.h>
#include <exception>
#include <filesystem>

namespace {

void generate(const std::filesystem::path& resourcesDir) {
  artgen::FontFile emojiFile, digitFile;
  {
    const artgen::InstalledFonts fonts;
    emojiFile = fonts.find("Noto Color Emoji", "Regular");
    digitFile = fonts.find("Noto Sans", "Bold");
  }
  artgen::FreeTypeLibrary freetype;
  const artgen::EmojiFont emoji(freetype, emojiFile);
  const artgen::OutlineFont digits(freetype, digitFile, artgen::kCountdownFontSize);

  artgen::PictureList pictures;
  artgen::addEmojiPictures(pictures, emoji);
  artgen::addCountdownPictures(pictures, digits);
  artgen::addUiPictures(pictures);

  artgen::SpriteWriter writer(resourcesDir);
  artgen::forEachInParallel(
      pictures.size(), [&](std::size_t i) { writer.write(pictures[i].path, pictures[i].draw()); });
  for (std::string_view folder : {artgen::kCategoryFolder, artgen::kCardFolder}) {
    if (const int removed = writer.removeOthersIn(folder); removed > 0) {
      fmt::print(stderr, "artgen: removed {} old file(s) from {}\n", removed, folder);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: artgen <resources folder>\n");
    return 2;
  }
  try {
    generate(argv[1]);
  } catch (const std::exception& e) {
    fmt::print(stderr, "artgen: {}\n", e.what());
    return 1;
  }
  return 0;
}
