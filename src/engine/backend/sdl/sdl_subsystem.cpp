/*
 * Ties SDL subsystems to an object's lifetime: start initialises them, the destructor quits them,
 * and a move hands that duty on.
 */
#include "engine/backend/sdl/sdl_subsystem.h"

namespace engine::sdl {

std::optional<SdlSubsystem> SdlSubsystem::start(Uint32 flags) {
  if (SDL_InitSubSystem(flags) != 0) return std::nullopt;
  return SdlSubsystem(flags);
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept : flags_(other.flags_) {
  // Zero flags keep the emptied object's destructor from quitting them too.
  other.flags_ = 0;
}

SdlSubsystem::~SdlSubsystem() {
  if (flags_) SDL_QuitSubSystem(flags_);
}

}  // namespace engine::sdl
