#pragma once
// The first layer of every window: the window's own canvas and its hit-tester, and the
// engine's component hooks as operations the layers above override.

#include "engine/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

namespace Game::UI::Core {

class BaseWindowComponent : public engine::Component {
 public:
  // Finds the canvas on the window's own object (a warning when there is none) and, with a
  // canvas, its hit-tester: an existing one keeps its settings, a new one ignores reversed
  // graphics and is blocked by nothing.
  void CheckComponent();

  engine::Canvas* panelCanvas() const { return m_PanelCanvas.get(); }
  engine::GraphicRaycaster* panelRaycaster() const { return m_PanelRaycaster.get(); }

 protected:
  void onCreate() override {}
  void onStart() override {}
  void onEnable() override {}
  void onDisable() override {}
  void onUpdate() override {}
  void onLateUpdate() override {}
  void onDestroy() override {}

  engine::Ref<engine::Canvas> m_PanelCanvas;
  engine::Ref<engine::GraphicRaycaster> m_PanelRaycaster;
};

}  // namespace Game::UI::Core
