#include "backends/sdl/sdl_subsystem.h"

#include "engine/log.h"

namespace engine::sdl {

namespace {

// SDL's own messages belong in the engine log, not on the terminal it writes to by default.
void logSdlMessage(void*, int, SDL_LogPriority priority, const char* message) {
  if (priority >= SDL_LOG_PRIORITY_ERROR) {
    log::warningf("SDL: {}", message);
  } else {
    log::infof("SDL: {}", message);
  }
}

}  // namespace

std::optional<SdlSubsystem> SdlSubsystem::start(Uint32 flags) {
  SDL_LogSetOutputFunction(logSdlMessage, nullptr);
  if (SDL_InitSubSystem(flags) != 0) return std::nullopt;
  return SdlSubsystem(flags);
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept : flags_(other.flags_) {
  other.flags_ = 0;
}

SdlSubsystem::~SdlSubsystem() {
  if (flags_) SDL_QuitSubSystem(flags_);
}

}  // namespace engine::sdl
