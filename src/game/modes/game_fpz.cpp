/*
 * Deals a shuffled board of picture pairs, judges two face-up cards at a time and reports the
 * solved board to GameManager. LoadLevels resets coverCount and sets boardPairs; CheckIsOver
 * passes the verdict to the two cards and then calls Click_Right, which compares the two counts.
 */
#include "game/modes/game_fpz.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/flow/game_manager.h"
#include "game/modes/board_building.h"
#include "game/modes/card_board.h"
#include "game/modes/rotate_card.h"
#include "game/modes/select.h"

ENGINE_DESCRIBE(Game_Fpz) {
  t.field("coverCount", &Game_Fpz::coverCount);
  t.method("CheckIsOver", &Game_Fpz::CheckIsOver);
  t.method("Click_Right", &Game_Fpz::Click_Right);
  t.method("ClearOldLevel", &Game_Fpz::ClearOldLevel);
}

void Game_Fpz::onCreate() {
  instance = this;
}

void Game_Fpz::onStart() {
  contentRoot = modes::findPanel("Game_Fpz", "FpzPanel");
}

void Game_Fpz::LoadLevels(int width, int height) {
  // Zeroed before anything can fail: a board that could not be built keeps boardPairs at 0, which
  // Click_Right never takes as solved.
  coverCount = 0;
  boardPairs = 0;
  // An odd cell is dropped: 3 by 3 gives 9 / 2 = 4 pairs, so 8 cards.
  const int pairs = width * height >= 2 ? width * height / 2 : 0;
  auto pictures = modes::loadPictures("Pic", static_cast<std::size_t>(pairs));
  auto card = modes::TemplateCheck("Prefab/翻牌子")
                  .component<RotateCard>()
                  .childNamed(0, "正面")
                  .component<engine::Image>(0)
                  .child("背面")
                  .passed();
  if (!pictures || !card || !contentRoot) {
    ClearOldLevel();
    return;
  }
  modes::Pictures deck;
  for (int i = 0; i < pairs; ++i) {
    // Each picture makes at most one pair.
    const auto drawn =
        pictures->begin() + modes::drawBetween(0, static_cast<int>(pictures->size()) - 1);
    deck.insert(deck.end(), 2, *drawn);
    pictures->erase(drawn);
  }
  ClearOldLevel();
  Shuffle(deck);
  modes::layCards(*card, *contentRoot, deck);
  boardPairs = pairs;
}

void Game_Fpz::CheckIsOver() {
  auto up = modes::faceUpPair(engine().scene().findComponents<RotateCard>());
  if (up.size() < 2) return;
  // Cards match by picture name, not by sprite object.
  const bool match = up[0]->GetCardImageName() == up[1]->GetCardImageName();
  for (RotateCard* card : up) {
    if (match) {
      card->MatchSuccess();
    } else {
      card->MatchFail();
    }
  }
  // Runs after a mismatch too; the count test inside decides whether anything happens.
  Click_Right();
}

void Game_Fpz::Click_Right() {
  // The whole board matched: one answer, and a right one, marked over the board.
  if (boardPairs == 0 || coverCount != static_cast<float>(boardPairs)) return;
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->isstart) return;
  // A missing panel costs only the mark; the board still counts.
  if (contentRoot) Select::ShowMarkAt("圈", contentRoot->position());
  gm->BoardSolved();
}

void Game_Fpz::ClearOldLevel() {
  modes::destroyChildren(contentRoot.get());
}
