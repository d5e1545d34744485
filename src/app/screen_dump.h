#pragma once
// The player's --dump-screen: one JSON document of what is on screen, in design pixels from
// the top left of the screen.
//
//   {"texts": [{"path": "Canvas/Main/Title", "text": "...", "rect": [x, y, w, h]}, ...],
//    "buttons": [{"path": "...", "rect": [x, y, w, h], "interactable": true}, ...],
//    "windows": [...], "topWindow": "ClassName" or null}
//
// Texts and buttons are every enabled one on an active object that is not hidden from the
// hierarchy, in hierarchy order; a rectangle is the axis-aligned bounds of the object's UI
// rectangle. "windows" and "topWindow" (an empty list and null by default), like any other
// key, come from the sections registered in the engine's ScreenReport.

#include "engine/engine.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace app {

nlohmann::ordered_json describeScreen(engine::Engine& engine);

// Writes the description to `file`; false with `error` filled when it cannot be written.
bool writeScreenDump(engine::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace app
