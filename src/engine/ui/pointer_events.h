#pragma once
// Pointer events sent by the event system. A component receives an event by deriving from the
// matching handler class; the event goes to the first handler on the object under the pointer
// or, failing that, on its nearest ancestor.

#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// One pointer's state as the input module sees it: the mouse (or the first touch, which
// drives the pointer on a phone), or one touch of several.
struct PointerEvent {
  Vec2 position;                 // now, design-screen pixels
  Vec2 pressPosition;            // where the press began
  Vec2 delta;                    // movement since the last frame
  GameObject* target = nullptr;  // under the pointer now (nullptr: nothing)
  // The pointer, or a touch's finger id.
  static constexpr int kPointerId = -1;
  int pointerId = kPointerId;

  // From the press to the release:
  Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
  Ref<GameObject> pointerPress;     // what took the press (a down handler, else a click one)
  Ref<GameObject> pointerDrag;      // what takes drags (a drag handler)
  bool eligibleForClick = false;    // a release on the pressed object still clicks it
  bool dragging = false;
  // Off: any movement starts a drag.
  bool useDragThreshold = true;

  bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEvent& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEvent& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEvent& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEvent& e) = 0;
};

}  // namespace engine
