#pragma once
// What the two card boards share: laying the cards out and finding the two face-up cards to
// judge.

#include "engine/assets.h"
#include "engine/game_object.h"
#include "game/modes/board_building.h"

#include <vector>

namespace modes {

// One clone of `card` per picture, in order, under `panel`; the picture goes on child 0, the
// card's face.
void layCards(const engine::Template& card, engine::Transform& panel, const Pictures& deck);

// The first two cards, in the engine's order, that are face up, neither matched nor waiting
// to turn back; fewer when there are not two.
template <typename Card>
std::vector<Card*> faceUpPair(const std::vector<Card*>& cards) {
  std::vector<Card*> up;
  for (Card* card : cards) {
    if (up.size() == 2) break;
    if (card->isInFront && !card->isOver && !card->turningBack) up.push_back(card);
  }
  return up;
}

}  // namespace modes
