#pragma once
// The pieces the game's screens are put together from: full-screen panels, cards, lines of
// text and labelled buttons.

#include "scene_object.h"
#include "ui_parts.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

// A click that calls the screen manager's `method` (with `argument`, when given).
Click control(const SceneObject& manager, std::string method,
              std::optional<int> argument = std::nullopt);

// A screen-filling panel showing `background`; it takes every tap that reaches it, so nothing
// beneath it can be pressed. Hidden unless `shown`.
SceneObject& screenPanel(SceneObject& parent, const std::string& name,
                         const std::string& background, bool shown = false);

// A light rounded card (the panel picture) of `size` at `centre`.
SceneObject& card(SceneObject& parent, const std::string& name, engine::Vec2 size,
                  engine::Vec2 centre);

// A line (or a wrapped paragraph) of the language table's text for `key`.
SceneObject& textLine(SceneObject& parent, const std::string& key, const TextStyle& style,
                      engine::Vec2 size, engine::Vec2 centre);

// A button showing `sprite` with the language table's text for `key` on it, named `name`
// ("Button " + key when empty).
SceneObject& labelledButton(SceneObject& parent, const std::string& key, const std::string& sprite,
                            engine::Vec2 size, engine::Vec2 centre,
                            const std::vector<Click>& clicks, const std::string& name = "");

}  // namespace content
