#pragma once
// What the two card boards share: laying the cards out, finding the two face-up cards to
// judge, and ending the picture once every card is done.

#include "engine/assets.h"
#include "engine/game_object.h"
#include "game/modes/board_building.h"

#include <algorithm>
#include <vector>

namespace modes {

// One clone of `card` per picture, in order, under `panel`; the picture goes on child 0, the
// card's face.
void layCards(const engine::Template& card, engine::Transform& panel, const Pictures& deck);

// The first two cards, in the engine's order, that are face up and not matched; fewer when
// there are not two.
template <typename Card>
std::vector<Card*> faceUpPair(const std::vector<Card*>& cards) {
  std::vector<Card*> up;
  for (Card* card : cards) {
    if (up.size() == 2) break;
    if (card->isInFront && !card->isOver) up.push_back(card);
  }
  return up;
}

// Ends a solved card board's picture: the run ends when enough pictures are solved, otherwise
// the next picture is requested at once.
void endCardPicture();

// Ends the picture when every card of the board is matched.
template <typename Card>
void endPictureWhenAllMatched(const std::vector<Card*>& cards) {
  if (!cards.empty() &&
      std::all_of(cards.begin(), cards.end(), [](Card* c) { return c->isOver; })) {
    endCardPicture();
  }
}

}  // namespace modes
