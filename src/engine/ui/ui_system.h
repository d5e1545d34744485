#pragma once
// The engine's UI pass: grid layouts, the event system (pointer events to the graphic on
// top) and the frame's draw list, in canvas sorting order.

#include "engine/game_object.h"
#include "engine/math.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GridLayoutGroup;
class Input;
class Scene;
struct DrawList;

class UiSystem {
 public:
  // A press that moves further than this (design pixels) becomes a drag, not a click.
  float dragThreshold = 10;

  // The object of the topmost raycast-target graphic under a screen point, or nullptr.
  GameObject* raycast(Scene& scene, Vec2 point);

 private:
  friend class Canvas;
  friend class Engine;
  friend class GridLayoutGroup;

  // Input stage: layouts, then this frame's pointer events.
  void processInput(Scene& scene, const Input& input);
  // Render stage: layouts, then the draw list.
  DrawList buildDrawList(Scene& scene);

  // Enabled canvases and grid layouts register themselves, so a frame's UI work walks only
  // what is under a canvas.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  void add(GridLayoutGroup& grid);
  void remove(GridLayoutGroup& grid);

  // The graphics in drawing order (last on top).
  std::vector<Graphic*> graphicsInDrawOrder(Scene& scene);
  void applyLayouts(Scene& scene);

  std::vector<Canvas*> canvases_;
  std::vector<GridLayoutGroup*> grids_;
  Ref<GameObject> hovered_, pressed_;
  Ref<Component> clickHandler_, dragHandler_;
  bool dragging_ = false;
  Vec2 pressPosition_, lastPosition_;
};

}  // namespace engine
