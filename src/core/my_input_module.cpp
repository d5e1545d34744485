/*
 * Adds to the engine's pointer module a drag step of its own, a lookup of the object under a touch
 * and a static reference to the module created last.
 */
#include "core/my_input_module.h"

#include "engine/type_builder.h"

namespace Game {

ENGINE_DESCRIBE(MyInputModule) {
  t.base<engine::PointerInputModule>();
}

void MyInputModule::onCreate() {
  engine::PointerInputModule::onCreate();
  instance = this;
}

engine::GameObject* MyInputModule::GetCurrenObj(int i) const {
  auto data = touchEventData(i);
  return data ? data->target : nullptr;
}

bool MyInputModule::ShouldStartDrag(engine::Vec2 pressPos, engine::Vec2 currentPos, float threshold,
                                    bool useDragThreshold) {
  return engine::PointerInputModule::shouldStartDrag(pressPos, currentPos, threshold,
                                                     useDragThreshold);
}

void MyInputModule::ProcessDrag(engine::PointerEvent& pointerEvent) {
  if (!pointerEvent.isPointerMoving() || !pointerEvent.pointerDrag) return;
  // The threshold matters only until the drag begins; after that dragging is set and small moves
  // count too. The event that begins a drag goes on to send onDrag as well.
  if (!pointerEvent.dragging && ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position,
                                                dragThreshold(), pointerEvent.useDragThreshold)) {
    send(pointerEvent.pointerDrag.get(), pointerEvent, &engine::BeginDragHandler::onBeginDrag);
    pointerEvent.dragging = true;
  }
  if (pointerEvent.dragging) {
    if (pointerEvent.pointerPress != pointerEvent.pointerDrag) {
      // Done before onDrag is sent, so the handler already sees the click cancelled.
      pointerEvent.eligibleForClick = false;
      pointerEvent.rawPointerPress = nullptr;
    }
    send(pointerEvent.pointerDrag.get(), pointerEvent, &engine::DragHandler::onDrag);
  }
}

}  // namespace Game
