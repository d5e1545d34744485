#pragma once
// The cards of the card boards. A card turns face up when clicked (while it is not already
// up) and face down when a check sends it back, each turn a routine at 450 degrees per second
// in fixed-rate steps: the showing side turns to its edge, then the other side turns from its
// edge to flat. The card's children "正面" (the face with the picture) and "背面" (the back)
// are the two sides.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/pointer_events.h"

#include <string>

class TurningCard : public engine::Component, public engine::PointerClickHandler {
 public:
  bool isInFront = false;  // face up or turning face up
  bool isOver = false;     // matched
  // Judged a mismatch: still face up, so the player sees both pictures, until "TurnBack".
  bool turningBack = false;
  static constexpr float kMismatchShownSeconds = 0.8f;

  void onPointerClick(engine::PointerEvent& e) override;

  engine::Routine FlipCard();
  engine::Routine FlipCardToBack();
  // Stays up for kMismatchShownSeconds, then turns back ("TurnBack"), and once more 0.1
  // seconds later ("Wrong").
  void MatchFail();
  void TurnBack();
  void Wrong();

 protected:
  TurningCard() = default;
  void onCreate() override;
  // The card lies face up: the board judges the cards that are up.
  virtual void checkBoard() = 0;
  // The card's own face (the root's image) shows only while the face side does: behind the
  // back, as it turns, there is no card.
  void showFaceSide(bool face);

  engine::Ref<engine::Transform> cardFront;
  engine::Ref<engine::Transform> cardBack;
};

// A card of the matching board (Game_Fpz): two face-up cards of one picture stay and vanish.
class RotateCard : public TurningCard {
  ENGINE_COMPONENT(RotateCard)

 public:
  // Matched: stays up, counts half a pair, and vanishes 0.2 seconds later ("Right").
  void MatchSuccess();
  void Right();
  // The name of the sprite on the face's image ("" when it shows none).
  std::string GetCardImageName() const;

 protected:
  void checkBoard() override;
};

// A card of the second version's board (Fpz_Version2): face-up cards always turn back.
class RotateVerson2 : public TurningCard {
  ENGINE_COMPONENT(RotateVerson2)

 public:
  void onPointerClick(engine::PointerEvent& e) override;

 protected:
  void checkBoard() override;
};
