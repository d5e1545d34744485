/*
 * Holds two compile-time tables that pair a resource name with a code point, and hands them out as
 * read-only spans over static storage, valid for the whole run. An entry may add a hue turn in
 * degrees and a mirror flag, so one emoji can serve for several pictures. Position carries meaning
 * in the category table, so a check during compilation pins its grouping.
 */
#include "emoji_catalogue.h"

#include <array>

namespace artgen {

namespace {

using enum Category;

// Sea creatures that are not fish (dolphins and whales are mammals, crabs and octopuses
// are neither) are left out of both lists, so a fish board never asks the player a trick
// question. There are only four fish emoji; the other eight fish are recoloured (and
// partly mirrored) variants of them.
constexpr std::array<CategoryPicture, 53> kCategoryPictures{{
    {Fruit, {"grapes", U'\U0001F347'}},
    {Fruit, {"watermelon", U'\U0001F349'}},
    {Fruit, {"tangerine", U'\U0001F34A'}},
    {Fruit, {"lemon", U'\U0001F34B'}},
    {Fruit, {"banana", U'\U0001F34C'}},
    {Fruit, {"pineapple", U'\U0001F34D'}},
    {Fruit, {"apple", U'\U0001F34E'}},
    {Fruit, {"pear", U'\U0001F350'}},
    {Fruit, {"peach", U'\U0001F351'}},
    {Fruit, {"cherries", U'\U0001F352'}},
    {Fruit, {"strawberry", U'\U0001F353'}},
    {Fruit, {"kiwi", U'\U0001F95D'}},

    {Vegetable, {"eggplant", U'\U0001F346'}},
    {Vegetable, {"broccoli", U'\U0001F966'}},
    {Vegetable, {"lettuce", U'\U0001F96C'}},
    {Vegetable, {"cucumber", U'\U0001F952'}},
    {Vegetable, {"chili", U'\U0001F336'}},
    {Vegetable, {"bell_pepper", U'\U0001FAD1'}},
    {Vegetable, {"corn", U'\U0001F33D'}},
    {Vegetable, {"carrot", U'\U0001F955'}},
    {Vegetable, {"garlic", U'\U0001F9C4'}},
    {Vegetable, {"onion", U'\U0001F9C5'}},
    {Vegetable, {"potato", U'\U0001F954'}},
    {Vegetable, {"pea_pod", U'\U0001FADB'}},

    {Mammal, {"dog", U'\U0001F436'}},
    {Mammal, {"cat", U'\U0001F431'}},
    {Mammal, {"rabbit", U'\U0001F430'}},
    {Mammal, {"fox", U'\U0001F98A'}},
    {Mammal, {"panda", U'\U0001F43C'}},
    {Mammal, {"koala", U'\U0001F428'}},
    {Mammal, {"tiger", U'\U0001F42F'}},
    {Mammal, {"lion", U'\U0001F981'}},
    {Mammal, {"cow", U'\U0001F42E'}},
    {Mammal, {"pig", U'\U0001F437'}},
    {Mammal, {"elephant", U'\U0001F418'}},
    {Mammal, {"giraffe", U'\U0001F992'}},

    {Fish, {"fish", U'\U0001F41F'}},
    {Fish, {"tropical_fish", U'\U0001F420'}},
    {Fish, {"blowfish", U'\U0001F421'}},
    {Fish, {"shark", U'\U0001F988'}},
    {Fish, {"fish_red", U'\U0001F41F', 150, true}},
    {Fish, {"fish_green", U'\U0001F41F', -90}},
    {Fish, {"fish_purple", U'\U0001F41F', 60, true}},
    {Fish, {"tropical_fish_blue", U'\U0001F420', 180, true}},
    {Fish, {"tropical_fish_pink", U'\U0001F420', -60}},
    {Fish, {"tropical_fish_green", U'\U0001F420', 100, true}},
    {Fish, {"blowfish_pink", U'\U0001F421', -100}},
    {Fish, {"blowfish_teal", U'\U0001F421', 120, true}},

    {Bird, {"owl", U'\U0001F989'}},
    {Bird, {"penguin", U'\U0001F427'}},
    {Bird, {"parrot", U'\U0001F99C'}},
    {Bird, {"flamingo", U'\U0001F9A9'}},
    {Bird, {"duck", U'\U0001F986'}},
}};

// Walks the table with one running index through five consecutive blocks: fruit must fill
// positions 0 to 11, vegetables 12 to 23, mammals 24 to 35, fish 36 to 47 and birds 48 to 52.
// Order within a block is not checked, nor are names and code points.
constexpr bool isGroupedAsTheHuntExpects() {
  // Indexed by the enumerator values of Category, 0 to 4, so both must keep the same order. A new
  // picture needs its count here and the array size raised together. If a row is missing, the last
  // slot is value-initialised to category 0, Fruit, and fails the test as a bird.
  constexpr std::array<int, 5> kCounts{12, 12, 12, 12, 5};
  std::size_t at = 0;
  for (int category = 0; category < 5; ++category) {
    for (int i = 0; i < kCounts[category]; ++i, ++at) {
      if (static_cast<int>(kCategoryPictures[at].category) != category) return false;
    }
  }
  // Counts adding up to less than the table would leave rows unchecked and give false here. Counts
  // adding up to more would index past the end, which a constant expression may not do, so
  // compilation stops in both cases.
  return at == kCategoryPictures.size();
}
static_assert(isGroupedAsTheHuntExpects());

// These rows get no number in their resource path, so the name alone keeps two cards apart and the
// order does not show in the paths.
constexpr std::array<EmojiPicture, 16> kCardPictures{{
    {"frog", U'\U0001F438'},
    {"octopus", U'\U0001F419'},
    {"unicorn", U'\U0001F984'},
    {"butterfly", U'\U0001F98B'},
    {"turtle", U'\U0001F422'},
    {"teddy_bear", U'\U0001F9F8'},
    {"balloon", U'\U0001F388'},
    {"football", U'\U000026BD'},
    {"rocket", U'\U0001F680'},
    {"car", U'\U0001F697'},
    {"guitar", U'\U0001F3B8'},
    {"gift", U'\U0001F381'},
    {"ice_cream", U'\U0001F366'},
    {"sunflower", U'\U0001F33B'},
    {"rainbow", U'\U0001F308'},
    {"bell", U'\U0001F514'},
}};

}  // namespace

std::span<const CategoryPicture> categoryPictures() {
  return kCategoryPictures;
}

std::span<const EmojiPicture> cardPictures() {
  return kCardPictures;
}

}  // namespace artgen
