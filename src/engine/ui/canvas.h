#pragma once
// A canvas groups the UI graphics under it for drawing and hit-testing. The topmost canvas of
// a hierarchy covers the design screen. Without a camera its object is placed at the screen
// centre, so its world coordinates are design-screen pixels. With a camera (`worldCamera`) it
// is drawn through that camera: it stands `planeDistance` in front of it, turned with it and
// scaled so that one unit of the canvas is one screen pixel, wherever the camera is in the
// world (a UI camera far from the game's world keeps the two apart).
// A nested canvas draws with its parent unless it overrides sorting; canvases are drawn in
// ascending sorting order across every canvas hierarchy, ties in hierarchy order.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/camera.h"

#include <cstdint>
#include <optional>

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  bool overrideSorting = false;
  int sortingOrder = 0;
  // Only read on a root canvas.
  Ref<Camera> worldCamera;
  float planeDistance = 100;

  // The topmost canvas above (or at) this one; found again only when the scene's hierarchy
  // has changed since it was last asked for.
  Canvas* rootCanvas();
  bool isRoot();

  // The camera this canvas's hierarchy is drawn through (its root's), or nullptr.
  Camera* drawingCamera();
  // Where a world point of this canvas's hierarchy shows on the screen, in design pixels (z:
  // the distance in front of the drawing camera, 0 without one), and back.
  Vec3 worldToScreenPoint(Vec3 world);
  Vec3 screenToWorldPoint(Vec3 screen);
  // The same for any object: through the canvas above it, or unchanged when there is none.
  static Vec3 screenPointOf(const GameObject& object, Vec3 world);

  // Puts a root canvas in front of its camera, or on the screen centre without one. The UI
  // system does this before every frame's input and drawing, so the canvas follows its camera;
  // while neither the camera, the screen nor the canvas has moved, nothing is worked out again.
  void placeOnScreen();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // Everything a placement reads, and what it wrote: when all of it is as the last placement
  // left it, placing again would change nothing.
  struct Placement {
    float screenWidth = 0, screenHeight = 0;
    const Camera* camera = nullptr;
    Vec3 eye;
    Quat eyeTurn;
    float orthographicSize = 0, planeDistance = 0;
    Vec3 parentPosition, parentScale;
    Quat parentTurn;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    bool operator==(const Placement&) const = default;
  };
  Placement currentPlacement();

  // Finds the root canvas and this canvas's rectangle again when the hierarchy has changed.
  void findAround();

  std::optional<Placement> placed_;
  Canvas* root_ = nullptr;
  class RectTransform* rect_ = nullptr;
  // The scene's hierarchy version root_ and rect_ were found at (0: not found yet).
  std::uint64_t foundAt_ = 0;
};

}  // namespace engine
