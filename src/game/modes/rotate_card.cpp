#include "game/modes/rotate_card.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/modes/game_fpz.h"

ENGINE_DESCRIBE(RotateCard) {
  t.field<bool>("isInFront", &RotateCard::isInFront);
  t.field<bool>("isOver", &RotateCard::isOver);
  t.method("MatchFail", &RotateCard::MatchFail);
  t.method("TurnBack", &RotateCard::TurnBack);
  t.method("MatchSuccess", &RotateCard::MatchSuccess);
  t.method("Wrong", &RotateCard::Wrong);
  t.method("Right", &RotateCard::Right);
}

ENGINE_DESCRIBE(RotateVerson2) {
  t.field<bool>("isInFront", &RotateVerson2::isInFront);
  t.field<bool>("isOver", &RotateVerson2::isOver);
  t.method("MatchFail", &RotateVerson2::MatchFail);
  t.method("TurnBack", &RotateVerson2::TurnBack);
  t.method("Wrong", &RotateVerson2::Wrong);
}

namespace {

constexpr float kDegreesPerSecond = 90 * 5;

float angle(const engine::Ref<engine::Transform>& side) {
  return side->localEulerAngles().y;
}

void lay(const engine::Ref<engine::Transform>& side, float degrees) {
  side->setLocalEulerAngles({0, degrees, 0});
}

void show(const engine::Ref<engine::Transform>& side, bool visible) {
  side->gameObject().setActive(visible);
}

// One step of a side turning up to its edge: true while it has to wait for the next fixed
// step, false once it went past the edge and was laid on it.
bool turnTowardsEdge(const engine::Ref<engine::Transform>& side) {
  side->rotate({0, 1, 0}, kDegreesPerSecond * engine::Engine::current().time().deltaTime());
  if (angle(side) <= 90) return true;
  lay(side, 90);
  return false;
}

// One step of a side turning down from its edge to flat: true while it has to wait, false
// once it went past 0 (reading just under 360) and was laid flat.
bool turnTowardsFlat(const engine::Ref<engine::Transform>& side) {
  side->rotate({0, 1, 0}, -kDegreesPerSecond * engine::Engine::current().time().deltaTime());
  if (angle(side) <= 90) return true;
  lay(side, 0);
  return false;
}

// Game_Fpz and Fpz_Version2 sit on the scene object named "GameManager".
template <typename Board>
Board* boardOnGameManager() {
  engine::GameObject* holder = engine::Engine::current().scene().find("GameManager");
  Board* board = holder ? holder->getComponent<Board>() : nullptr;
  if (!board) {
    engine::log::errorf("a card turned up, but the scene object \"GameManager\" has no {}",
                        Board::staticType().name());
  }
  return board;
}

}  // namespace

void TurningCard::onCreate() {
  cardFront = transform().find("正面");
  cardBack = transform().find("背面");
  if (!cardFront || !cardBack) {
    engine::log::errorf(
        "the card \"{}\" lacks its face \"正面\" or its back \"背面\"; it cannot turn", name());
    return;
  }
  showFaceSide(cardFront->gameObject().activeSelf());
}

void TurningCard::showFaceSide(bool face) {
  show(cardFront, face);
  show(cardBack, !face);
  // Transparent rather than disabled: the card still takes the taps.
  if (auto* card = getComponent<engine::Image>(); card && !isOver) card->color.a = face ? 1 : 0;
}

void TurningCard::onPointerClick(engine::PointerEvent&) {
  if (!isInFront && cardFront && cardBack) startRoutine(FlipCard());
}

engine::Routine TurningCard::FlipCard() {
  isInFront = true;
  showFaceSide(false);
  cardBack->setLocalRotation(engine::Quat::identity());
  while (angle(cardBack) < 90) {
    if (!turnTowardsEdge(cardBack)) break;
    co_yield engine::fixedStep();
  }
  showFaceSide(true);
  lay(cardFront, 90);
  while (angle(cardFront) > 0) {
    if (!turnTowardsFlat(cardFront)) break;
    co_yield engine::fixedStep();
  }
  checkBoard();
}

engine::Routine TurningCard::FlipCardToBack() {
  isInFront = false;
  showFaceSide(true);
  cardFront->setLocalRotation(engine::Quat::identity());
  while (angle(cardFront) < 90) {
    if (!turnTowardsEdge(cardFront)) break;
    co_yield engine::fixedStep();
  }
  lay(cardFront, 90);
  showFaceSide(false);
  lay(cardBack, 90);
  while (angle(cardBack) > 0) {
    if (!turnTowardsFlat(cardBack)) break;
    co_yield engine::fixedStep();
  }
}

void TurningCard::MatchFail() {
  turningBack = true;
  invoke("TurnBack", kMismatchShownSeconds);
}

void TurningCard::TurnBack() {
  turningBack = false;
  startRoutine(FlipCardToBack());
  invoke("Wrong", 0.1f);
}

void TurningCard::Wrong() {
  // Restarts the face's turn from flat while the first turn still runs; both end with the
  // back flat.
  startRoutine(FlipCardToBack());
  showFaceSide(false);
  lay(cardBack, 0);
}

void RotateCard::MatchSuccess() {
  isOver = true;
  if (Game_Fpz* board = Game_Fpz::instance.get()) board->coverCount += 0.5f;
  invoke("Right", 0.2f);
}

void RotateCard::Right() {
  // The matched card leaves an empty place: its root stays, and so does its place in the
  // board's grid, but nothing of the card is drawn (the card's own face is the root's image).
  show(cardBack, false);
  show(cardFront, false);
  if (auto* card = getComponent<engine::Image>()) card->setEnabled(false);
}

std::string RotateCard::GetCardImageName() const {
  const auto* image = cardFront ? cardFront->gameObject().getComponent<engine::Image>() : nullptr;
  return image && image->sprite ? image->sprite->name() : "";
}

void RotateCard::checkBoard() {
  if (auto* board = boardOnGameManager<Game_Fpz>()) board->CheckIsOver();
}

void RotateVerson2::onPointerClick(engine::PointerEvent& e) {
  engine::log::info("进入了ok");
  TurningCard::onPointerClick(e);
}

void RotateVerson2::checkBoard() {
  if (auto* board = boardOnGameManager<Fpz_Version2>()) board->CheckIsOver();
}
