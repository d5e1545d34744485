#pragma once
// The category pictures and the card pictures, drawn from colour emoji.

#include "emoji_catalogue.h"
#include "emoji_font.h"
#include "picture_list.h"

#include <string_view>

namespace artgen {

// The resource folders the game lists whole; nothing else may be in them.
inline constexpr std::string_view kCategoryFolder = "找分类";
inline constexpr std::string_view kCardFolder = "Pic";

// One emoji centred on a transparent 256 x 256 sprite, as large as fits with a margin.
Image emojiSprite(const EmojiFont& font, const EmojiPicture& picture);

// Adds "找分类/NN_name" for every category picture (NN its two-digit position, so that the
// folder's byte order is the hunt's order) and "Pic/name" for every card picture. The font
// must outlive the list.
void addEmojiPictures(PictureList& list, const EmojiFont& font);

}  // namespace artgen
