/*
 * Makes the clones of a card board in deck order, so a deck must be shuffled before it gets here.
 */
#include "game/modes/card_board.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace modes {

void layCards(const engine::Template& card, engine::Transform& panel, const Pictures& deck) {
  for (const auto& picture : deck) {
    engine::GameObject& clone = engine::Engine::current().scene().instantiate(card, &panel, false);
    showPicture(clone.transform().child(0), picture);
  }
}

}  // namespace modes
