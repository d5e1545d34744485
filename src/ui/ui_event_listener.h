#pragma once
// Turns the pointer events on its scene object into plain callbacks, each given the object
// itself (and whether the pointer went down or entered, for press and hover).

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

#include <functional>

namespace Game::UI {

namespace detail {
// The engine's drag receivers under other names, so the listener's callback fields can carry
// the drag events' own names.
class DragReceivers : public engine::BeginDragHandler,
                      public engine::EndDragHandler,
                      public engine::DragHandler {
 public:
  void onBeginDrag(engine::PointerEvent& e) final { beginDrag(e); }
  void onEndDrag(engine::PointerEvent& e) final { endDrag(e); }
  void onDrag(engine::PointerEvent& e) final { drag(e); }

 protected:
  virtual void beginDrag(engine::PointerEvent& e) = 0;
  virtual void endDrag(engine::PointerEvent& e) = 0;
  virtual void drag(engine::PointerEvent& e) = 0;
};
}  // namespace detail

class UIEventListener : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler,
                        public detail::DragReceivers {
  ENGINE_COMPONENT(UIEventListener)

 public:
  using VoidDelegate = std::function<void(engine::GameObject*, engine::PointerEvent&)>;
  using BoolDelegate = std::function<void(engine::GameObject*, bool, engine::PointerEvent&)>;

  VoidDelegate onClick;
  BoolDelegate onPress;
  BoolDelegate onHover;
  VoidDelegate onBeginDrag;
  VoidDelegate onEndDrag;
  VoidDelegate onDrag;

  // The listener on the object, added when there is none; nullptr for no object.
  static UIEventListener* Get(engine::GameObject* go);

  void onPointerClick(engine::PointerEvent& e) override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onPointerUp(engine::PointerEvent& e) override;
  void onPointerEnter(engine::PointerEvent& e) override;
  void onPointerExit(engine::PointerEvent& e) override;

 protected:
  void beginDrag(engine::PointerEvent& e) override;
  void endDrag(engine::PointerEvent& e) override;
  void drag(engine::PointerEvent& e) override;
};

}  // namespace Game::UI
