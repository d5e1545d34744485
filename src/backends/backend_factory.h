#pragma once
// The one place a player gets its backend from, by name: "null" draws and plays nothing (tests,
// --headless), "sdl" opens a window and the audio device. A phone build adds its backend here.
// Nothing of SDL shows through this header.

#include "backends/backend.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// nullptr when the name is unknown or the backend cannot start; `error` then says why in one
// line for the player to show.
std::unique_ptr<Backend> makeBackend(std::string_view name, std::string& error);

}  // namespace engine
