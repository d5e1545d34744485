/*
 * Builds the cards of a board from a deck and moves the run on once a board is solved.
 */
#include "game/modes/card_board.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/timer.h"

namespace modes {

void layCards(const engine::Template& card, engine::Transform& panel, const Pictures& deck) {
  for (const auto& picture : deck) {
    engine::GameObject& clone = engine::Engine::current().scene().instantiate(card, &panel, false);
    showPicture(clone.transform().child(0), picture);
  }
}

void endCardPicture() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  if (gm->pic_index >= gm->wincount) {
    gm->GameOver();
    return;
  }
  // Stopping play first keeps Timer from counting while the picture changes. Timer refills
  // small_Time only when it runs out, so a solved picture has to refill it here.
  gm->isstart = false;
  gm->RandomLevelMain(0);
  if (Timer* timer = Timer::instance.get()) timer->small_Time = gm->smallTime;
}

}  // namespace modes
