/*
 * Sets one addition question by drawing two sums, showing one result as the target and tagging the
 * panels for the answer. LoadLevel runs from onStart and can be called again through its
 * registered name.
 */
#include "game/modes/game_jz.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "game/modes/board_building.h"

#include <string>

ENGINE_DESCRIBE(Game_JZ) {
  t.field("pan1", &Game_JZ::pan1);
  t.field("pan2", &Game_JZ::pan2);
  t.field("pan1Text", &Game_JZ::pan1Text);
  t.field("pan2Text", &Game_JZ::pan2Text);
  t.field("rightCount", &Game_JZ::rightCount);
  t.method("LoadLevel", &Game_JZ::LoadLevel);
}

void Game_JZ::LoadLevel() {
  // Checked before anything is drawn or written, so a question is never half set.
  if (!pan1 || !pan2 || !pan1Text || !pan2Text || !rightCount) {
    engine::log::errorf(
        "Game_JZ on \"{}\" needs pan1, pan2, pan1Text, pan2Text and rightCount; no question is set",
        name());
    return;
  }
  const int a = modes::drawBetween(0, 98), b = modes::drawBetween(0, 98);
  const int c = modes::drawBetween(0, 98), d = modes::drawBetween(0, 98);
  // With 12+30 and 45+7, true shows 42 and tags pan1 "Right"; false shows 52 and tags pan2.
  const bool firstIsRight = modes::drawBetween(0, 1) == 0;
  pan1Text->setText(std::to_string(a) + "+" + std::to_string(b));
  pan2Text->setText(std::to_string(c) + "+" + std::to_string(d));
  rightCount->setText(std::to_string(firstIsRight ? a + b : c + d));
  pan1->setTag(firstIsRight ? "Right" : "Wrong");
  pan2->setTag(firstIsRight ? "Wrong" : "Right");
}
