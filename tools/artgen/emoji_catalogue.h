#pragma once
// Which emoji the category pictures and the card pictures are made from.

#include <span>
#include <string_view>

namespace artgen {

// The categories of the category hunt, in the order their pictures are listed.
enum class Category { Fruit, Vegetable, Mammal, Fish, Bird };

struct EmojiPicture {
  std::string_view name;  // the English name, the last part of the resource path
  char32_t codepoint;
  // A variant of an emoji used twice: its colours turned round the colour wheel, and
  // optionally facing the other way.
  float hueShift = 0;
  bool mirrored = false;
};

struct CategoryPicture {
  Category category;
  EmojiPicture emoji;
};

// The 53 category pictures, grouped by category in the order above: 12 of each of the
// first four categories, then 5 birds. The category hunt picks pictures by these positions.
std::span<const CategoryPicture> categoryPictures();

// The card pictures: things that tell apart at a glance, every name different.
std::span<const EmojiPicture> cardPictures();

}  // namespace artgen
