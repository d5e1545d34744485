#pragma once
// Showing and hiding the scene's panels, which may be missing from a scene.

#include "engine/game_object.h"

// Sets the panel's active flag; nothing when the scene has no such panel.
inline void ShowPanelObject(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (auto* go = panel.get()) go->setActive(visible);
}
