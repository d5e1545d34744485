#pragma once
// One started set of SDL subsystems, stopped again when the holder goes. SDL counts starts,
// so several holders (the window and the audio device) can share the library.

#include <SDL.h>

#include <optional>

namespace engine::sdl {

class SdlSubsystem {
 public:
  // Starts the subsystems; nothing when they cannot start (SDL_GetError() tells why). SDL's
  // own log messages go to the engine log from then on.
  static std::optional<SdlSubsystem> start(Uint32 flags);

  SdlSubsystem(SdlSubsystem&& other) noexcept;
  SdlSubsystem& operator=(SdlSubsystem&&) = delete;
  ~SdlSubsystem();

 private:
  explicit SdlSubsystem(Uint32 flags) : flags_(flags) {}
  Uint32 flags_;
};

}  // namespace engine::sdl
