/*
 * Deals picture pairs plus one unpaired card, and an answer button for each drawn picture.
 * LoadLevels loads and checks everything first, then draws the pictures, clears the old board and
 * places the new one under the two panels that onStart finds. The buttons' tags carry the answer;
 * CheckIsOver only turns cards back and judges nothing.
 */
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/modes/board_building.h"
#include "game/modes/card_board.h"
#include "game/modes/card_shuffle.h"
#include "game/modes/game_fpz.h"
#include "game/modes/rotate_card.h"

ENGINE_DESCRIBE(Fpz_Version2) {
  t.method("CheckIsOver", &Fpz_Version2::CheckIsOver);
  t.method("ClearOldLevel", &Fpz_Version2::ClearOldLevel);
}

void Fpz_Version2::onCreate() {
  instance = this;
}

void Fpz_Version2::onStart() {
  contentRoot = modes::findPanel("Fpz_Version2", "Fpz2BtnPanel");
  contentRootbtn = modes::findPanel("Fpz_Version2", "Fpz2Panel");
}

void Fpz_Version2::LoadLevels(int width, int height) {
  // One pair gives way to the single card: 4 by 3 makes 12 / 2 - 1 = 5 pairs, so 11 cards and 6
  // buttons. Below four cells there are no pairs, just the single card.
  const int pairs = width * height >= 4 ? width * height / 2 - 1 : 0;
  auto pictures = modes::loadPictures("Pic", static_cast<std::size_t>(pairs) + 1);
  auto card = modes::TemplateCheck("Prefab/翻牌子版本2")
                  .component<RotateVerson2>()
                  .childNamed(0, "正面")
                  .component<engine::Image>(0)
                  .child("背面")
                  .passed();
  auto button = modes::TemplateCheck("Prefab/不同类别1")
                    .component<engine::BoxCollider>()
                    .component<engine::Image>(0)
                    .passed();
  if (!pictures || !card || !button || !contentRoot || !contentRootbtn) {
    ClearOldLevel();
    return;
  }
  auto draw = [&] {
    // Never draws from an empty list: pairs + 1 pictures were required and each pair removes one,
    // so at least one is left for the single card.
    return pictures->begin() + modes::drawBetween(0, static_cast<int>(pictures->size()) - 1);
  };
  modes::Pictures deck, answers;
  for (int i = 0; i < pairs; ++i) {
    const auto drawn = draw();
    deck.insert(deck.end(), 2, *drawn);
    answers.push_back(*drawn);
    // Comes after both copies are taken, since erasing invalidates the iterator.
    pictures->erase(drawn);
  }
  ClearOldLevel();
  // The single card: its picture has no twin, and its button is the right answer.
  const auto single = draw();
  deck.push_back(*single);
  answers.push_back(*single);

  // Shuffles the deck alone: answers must keep the single card's picture last, because the button
  // loop tags the last entry "Right".
  modes::shuffleCards(deck);
  modes::layCards(*card, *contentRoot, deck);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    engine::GameObject& clone = engine().scene().instantiate(*button, contentRootbtn.get(), false);
    modes::showPicture(clone.transform().child(0), answers[i]);
    const bool right = i + 1 == answers.size();
    clone.setTag(right ? "Right" : "Wrong");
    // Only the right button moves; the others keep the order their pictures were drawn in.
    if (right) {
      clone.transform().setSiblingIndex(
          modes::drawBetween(0, static_cast<int>(answers.size()) - 1));
    }
  }
}

void Fpz_Version2::CheckIsOver() {
  auto up = modes::faceUpPair(engine().scene().findComponents<RotateVerson2>());
  if (up.size() < 2) return;
  // Face-up cards always turn back, whatever they show: the player only looks at them.
  for (RotateVerson2* card : up) card->MatchFail();
}

void Fpz_Version2::ClearOldLevel() {
  modes::destroyChildren(contentRoot.get());
  modes::destroyChildren(contentRootbtn.get());
}
