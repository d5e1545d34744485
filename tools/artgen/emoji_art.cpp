/*
 * Turns catalogue entries into finished sprites: an emoji is loaded at strike size, cut to its
 * visible pixels, recoloured or flipped if asked, scaled and centred. Filling the list stores
 * closures and draws nothing, so a missing or blank emoji throws when its closure runs.
 */
#include "emoji_art.h"

#include "image_transforms.h"

#include <fmt/format.h>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int kSpriteSize = 256;
constexpr int kMargin = 12;

}  // namespace

Image emojiSprite(const EmojiFont& font, const EmojiPicture& picture) {
  Image emoji = trimmed(font.picture(picture.codepoint));
  // Has to come before the scaling, which divides by the longer side.
  if (emoji.width() == 0) {
    throw std::runtime_error(fmt::format("the emoji picture for U+{:04X} ({}) is blank",
                                         static_cast<unsigned>(picture.codepoint), picture.name));
  }
  if (picture.hueShift != 0) emoji = hueShifted(emoji, picture.hueShift);
  if (picture.mirrored) emoji = mirrored(emoji);
  // The longer side becomes 256 - 2 * 12 = 232: a 116 x 58 emoji grows to 232 x 116 and lands at
  // (12, 70).
  const Image scaled = fittedTo(emoji, kSpriteSize - 2 * kMargin);
  Image sprite(kSpriteSize, kSpriteSize);
  drawImage(sprite, scaled, (kSpriteSize - scaled.width()) / 2,
            (kSpriteSize - scaled.height()) / 2);
  return sprite;
}

void addEmojiPictures(PictureList& list, const EmojiFont& font) {
  // Runs on across the categories without restarting, so the first vegetable is 12_eggplant.
  int position = 0;
  for (const CategoryPicture& picture : categoryPictures()) {
    list.push_back({fmt::format("{}/{:02}_{}", kCategoryFolder, position++, picture.emoji.name),
                    [&font, emoji = picture.emoji] { return emojiSprite(font, emoji); }});
  }
  for (const EmojiPicture& picture : cardPictures()) {
    list.push_back({fmt::format("{}/{}", kCardFolder, picture.name),
                    [&font, picture] { return emojiSprite(font, picture); }});
  }
}

}  // namespace artgen
