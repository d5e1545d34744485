/*
 * Adds the modes' component classes to the engine's type registry in one call.
 */
#include "game/modes/mode_types.h"

#include "engine/type_info.h"
#include "game/modes/game_ct.h"
#include "game/modes/game_fpz.h"
#include "game/modes/game_jz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "game/modes/rotate_card.h"
#include "game/modes/select.h"

void registerModeTypes() {
  engine::types().add<Game_CT>();
  engine::types().add<RandomDifferent>();
  engine::types().add<Manager_CT>();
  engine::types().add<Game_ZBT>();
  engine::types().add<Game_SM>();
  engine::types().add<Game_Fpz>();
  engine::types().add<Fpz_Version2>();
  // The base class TurningCard is not added: its checkBoard is pure virtual, so only its two
  // derived cards can be created.
  engine::types().add<RotateCard>();
  engine::types().add<RotateVerson2>();
  engine::types().add<Game_JZ>();
  engine::types().add<Select>();
  engine::types().add<WrongOrRight>();
}
