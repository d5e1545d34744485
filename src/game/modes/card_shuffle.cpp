/*
 * Truncates to a whole number: 2.3456 seconds give the seed 2345.
 */
#include "game/modes/card_shuffle.h"

#include "engine/engine.h"

std::uint64_t modes::shuffleSeed() {
  return static_cast<std::uint64_t>(engine::Engine::current().time().realtimeSinceStartup() * 1000);
}
