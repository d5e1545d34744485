/*
 * Lays a row of picture tiles from one category plus a single tile from another, and names the
 * main category in a label. LoadLevel treats the loaded list as consecutive blocks, so a category
 * number alone selects a range of pictures. The whole board is chosen before the old tiles are
 * cleared and the new ones are created and tagged.
 */
#include "game/modes/game_zbt.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/modes/board_building.h"
#include "localization/localization_mgr.h"
#include "localization/localization_text.h"

#include <array>

ENGINE_DESCRIBE(Game_ZBT) {
  t.field("jsText", &Game_ZBT::jsText);
  t.method("LoadLevel", &Game_ZBT::LoadLevel);
  t.method("ClearOldLevel", &Game_ZBT::ClearOldLevel);
}

namespace {

// "找分类" holds twelve pictures of each board category, 0 to 3, then five birds, which only
// ever appear as the odd picture.
constexpr int kPicturesPerCategory = 12;
constexpr int kBoardCategories = 4;
constexpr int kBirdPictures = 5;
// 12 * 4 + 5 = 53 pictures; the index arithmetic in LoadLevel relies on the list having this size
// and order.
constexpr int kCategoryPictures = kPicturesPerCategory * kBoardCategories + kBirdPictures;
// Indexed by category number, so the order must match the picture blocks.
constexpr std::array<const char*, kBoardCategories> kCategoryKeys = {"fruit", "vegetable", "mammal",
                                                                     "fish"};

}  // namespace

void Game_ZBT::onStart() {
  instance = this;
  contentRoot = modes::findPanel("Game_ZBT", "Panel");
}

void Game_ZBT::LoadLevel() {
  auto pictures = modes::loadPictures("找分类", kCategoryPictures);
  auto tile = modes::TemplateCheck("Prefab/不同类别1")
                  .component<engine::BoxCollider>()
                  .component<engine::Image>(0)
                  .passed();
  if (!pictures || !tile || !contentRoot) {
    ClearOldLevel();
    return;
  }
  // Category 2 draws from indexes 24 to 35; category 4, the birds, from 48 to 52. Draws are
  // independent, so a board can show the same picture twice.
  auto picture = [&](int category) {
    if (category == kBoardCategories) {
      return (*pictures)[static_cast<std::size_t>(kBoardCategories * kPicturesPerCategory +
                                                  modes::drawBetween(0, kBirdPictures - 1))];
    }
    return (*pictures)[static_cast<std::size_t>(category * kPicturesPerCategory +
                                                modes::drawBetween(0, kPicturesPerCategory - 1))];
  };

  const int tiles = modes::drawBetween(3, 5);
  const int category = modes::drawBetween(0, kBoardCategories - 1);
  // A first draw among the board categories, then among all five until it differs.
  int odd = modes::drawBetween(0, kBoardCategories - 1);
  while (odd == category) odd = modes::drawBetween(0, kBoardCategories);

  engine::Transform* label = jsText ? jsText->transform().child(0) : nullptr;
  // Without the label the error is logged and the tiles are still laid.
  if (auto* text = label ? label->gameObject().getComponent<LocalizationText>() : nullptr) {
    text->setKeyString(kCategoryKeys[static_cast<std::size_t>(category)]);
  } else {
    engine::log::error(
        "Game_ZBT: jsText has no child 0 with a LocalizationText to name the category");
  }
  LocalizationMgr::CheckSystemLanguage(true);

  modes::Pictures board;
  for (int i = 0; i < tiles - 1; ++i) board.push_back(picture(category));
  // The odd picture goes last, and the tagging below depends on that position.
  board.push_back(picture(odd));

  ClearOldLevel();
  for (std::size_t i = 0; i < board.size(); ++i) {
    engine::GameObject& clone = engine().scene().instantiate(*tile, contentRoot.get(), false);
    modes::showPicture(clone.transform().child(0), board[i]);
    // The old tiles, destroyed in this frame, still count among the places drawn from.
    clone.transform().setSiblingIndex(modes::drawBetween(0, 4));
    // The tag follows the creation index, not the shuffled sibling place: with four tiles, i = 3
    // is "Right".
    clone.setTag(i + 1 == board.size() ? "Right" : "Wrong");
  }
}

void Game_ZBT::ClearOldLevel() {
  modes::destroyChildren(contentRoot.get());
}
