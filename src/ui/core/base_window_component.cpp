/*
 * Caches the window's canvas and raycaster. CheckComponent looks up just what is still absent, so
 * it can be called again, and a canvas added later is picked up by the next call; until there is a
 * canvas, no raycaster is sought or added.
 */
#include "ui/core/base_window_component.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace Game::UI::Core {

void BaseWindowComponent::CheckComponent() {
  if (!m_PanelCanvas) {
    m_PanelCanvas = getComponent<engine::Canvas>();
    if (!m_PanelCanvas) {
      engine::log::warningf(
          "can not find Canvas on window, window = {0}. you should add Canvas component on "
          "window's prefab and enable overrideSorting!",
          typeInfo().name());
    }
  }
  if (m_PanelCanvas && !m_PanelRaycaster) {
    auto* raycaster = getComponent<engine::GraphicRaycaster>();
    if (!raycaster) {
      raycaster = &gameObject().addComponent<engine::GraphicRaycaster>();
      raycaster->ignoreReversedGraphics = true;
      raycaster->blockingObjects = engine::GraphicRaycaster::BlockingObjects::None;
    }
    m_PanelRaycaster = raycaster;
  }
}

}  // namespace Game::UI::Core
