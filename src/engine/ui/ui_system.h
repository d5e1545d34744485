#pragma once
// The engine's UI pass: grid layouts, the event system (the input module's pointer events to
// the graphic on top) and the frame's draw list, in canvas sorting order. The drawing order is
// kept between frames (draw_order.h); the input module hit-tests when the pointer moves, goes
// down or up, or that order changes, not on frames where nothing happened.

#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/draw_order.h"

#include <memory>
#include <vector>

namespace engine {

class UiSystem {
 public:
  // A press that moves this far (design pixels) becomes a drag (see pointer_input_module.h).
  float dragThreshold = 10;

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The object of the topmost raycast-target graphic under a screen point that a canvas's
  // hit-tester lets through (graphic_raycaster.h), or nullptr.
  GameObject* raycast(Scene& scene, Vec2 point);
  // Moves on whenever the drawing order changes (a hit test at the same point may then find
  // something else).
  std::uint64_t drawOrderGeneration(Scene& scene);
  // The input module in use: the most recently enabled one of the scene, else the event
  // system's own.
  PointerInputModule& inputModule();

 private:
  friend class Canvas;
  friend class Engine;
  friend class GridLayoutGroup;
  friend class PointerInputModule;

  // Input stage: layouts, then this frame's pointer events from the input module.
  void processInput(Scene& scene, const Input& input);
  // Render stage: layouts, then the draw list.
  DrawList buildDrawList(Scene& scene);

  // Enabled canvases, grid layouts and input modules register themselves, so a frame's UI
  // work walks only what is under a canvas.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  void add(GridLayoutGroup& grid);
  void remove(GridLayoutGroup& grid);
  void add(PointerInputModule& module);
  void remove(PointerInputModule& module);

  // The graphics in drawing order (last on top).
  const std::vector<Graphic*>& graphicsInDrawOrder(Scene& scene);
  void applyLayouts(Scene& scene);

  std::vector<Canvas*> canvases_;
  DrawOrder drawOrder_;
  std::vector<GridLayoutGroup*> grids_;
  std::vector<PointerInputModule*> modules_;
  // Carries the event system's own module while the scene has none; it is in no scene.
  std::unique_ptr<GameObject> fallbackModuleHost_;
};

}  // namespace engine
