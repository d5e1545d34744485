/*
 * Turns each frame's pointer state into events for the objects under it. process() finds the
 * object under the pointer, sends exit and enter when it changed, then runs press, drag and
 * release in that order on one PointerEvent that lives from frame to frame. Handlers are looked up
 * from the object upwards, and an exception from one is logged rather than passed on. Touches are
 * tracked apart from this, by finger id, and touchEventData() reads that record on request.
 */
#include "engine/ui/pointer_input_module.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_DESCRIBE(PointerInputModule) {}

namespace detail {
void logPointerHandlerFailure(const Component& handler, const std::exception& e) {
  log::errorf("{} failed handling a pointer event: {}", handler.typeInfo().name(), e.what());
}
}  // namespace detail

namespace {

// Handler classes do not derive from Component, so this casts across to the object's component
// side. Handlers of different kinds can then be compared: one component that takes both exit and
// enter gives the same pointer.
template <typename Handler>
Component* asComponent(Handler* h) {
  return h ? dynamic_cast<Component*>(h) : nullptr;
}

}  // namespace

void PointerInputModule::onEnable() {
  engine().ui().add(*this);
}

void PointerInputModule::onDisable() {
  engine().ui().remove(*this);
}

float PointerInputModule::dragThreshold() const {
  return engine().ui().dragThreshold;
}

bool PointerInputModule::shouldStartDrag(Vec2 pressPosition, Vec2 currentPosition, float threshold,
                                         bool useDragThreshold) {
  if (!useDragThreshold) return true;
  Vec2 d = currentPosition - pressPosition;
  // Compares squares to spare the root. Exactly the threshold counts: a move of (6, 8) with
  // threshold 10 gives 100 >= 100 and starts a drag.
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::process(const Input& input) {
  UiSystem& ui = engine().ui();
  Vec2 pos = input.pointerPosition();
  // The hit test runs when the pointer moves, goes down or up, or the drawing order changed;
  // otherwise what is under the pointer is what was.
  const std::uint64_t drawOrder = ui.drawOrderGeneration(engine().scene());
  const bool pointerActs = pos.x != lastPosition_.x || pos.y != lastPosition_.y ||
                           input.pointerPressedThisFrame() || input.pointerReleasedThisFrame();
  GameObject* over = pointerActs || drawOrder != testedDrawOrder_
                         ? ui.raycast(engine().scene(), pos)
                         : hovered_.get();
  testedDrawOrder_ = drawOrder;
  PointerEvent& e = pointer_;
  e.position = pos;
  // Needs last frame's position, so lastPosition_ is updated after the events have been sent.
  e.delta = pos - lastPosition_;
  e.target = over;

  if (over != hovered_.get()) {
    Component* oldExit = asComponent(handlerFor<PointerExitHandler>(hovered_.get()));
    Component* newEnter = asComponent(handlerFor<PointerEnterHandler>(over));
    // Moving between children of one handler is neither an exit nor an enter.
    if (oldExit != newEnter || !over || !hovered_) {
      // Exit goes out before enter, so the old object is left before the new one is entered.
      send(hovered_.get(), e, &PointerExitHandler::onPointerExit);
      send(over, e, &PointerEnterHandler::onPointerEnter);
    }
    // Follows the pointer even when no event was sent, so that the next comparison starts from the
    // right object.
    hovered_ = over;
  }

  // The frame of the press takes no drag step here.
  if (input.pointerPressedThisFrame()) {
    press(e, over);
  } else if (held_ && input.pointerHeld()) {
    processDrag(e);
  }
  // Not an else branch: a tap that goes down and up within one frame has just set held_ in
  // press(), and is released here at once.
  if (input.pointerReleasedThisFrame() && held_) release(e, over);
  lastPosition_ = pos;
  trackTouches(input);
}

void PointerInputModule::press(PointerEvent& e, GameObject* over) {
  held_ = true;
  e.pressPosition = e.position;
  e.rawPointerPress = over;
  e.eligibleForClick = true;
  e.dragging = false;
  auto* click = handlerFor<PointerClickHandler>(over);
  clickHandler_ = asComponent(click);
  Component* down = asComponent(handlerFor<PointerDownHandler>(over));
  // An object that takes clicks but no down event still counts as pressed, so pointerPress is set
  // for it.
  Component* pressTaker = down ? down : asComponent(click);
  e.pointerPress = pressTaker ? &pressTaker->gameObject() : nullptr;
  Component* drag = asComponent(handlerFor<DragHandler>(over));
  e.pointerDrag = drag ? &drag->gameObject() : nullptr;
  // Sent last, so the handler sees the press fully filled in, and what it changes in the event
  // holds for the steps that follow.
  send(over, e, &PointerDownHandler::onPointerDown);
}

void PointerInputModule::processDrag(PointerEvent& e) {
  // A pointer held still sends no drag events, even in the middle of a drag.
  if (!e.isPointerMoving()) return;
  if (!e.dragging &&
      shouldStartDrag(e.pressPosition, e.position, dragThreshold(), e.useDragThreshold)) {
    // Set even when nothing takes drags: the move still costs the press its click. The frame that
    // starts the drag sends begin-drag and then the first drag.
    e.dragging = true;
    e.eligibleForClick = false;
    send(e.pointerDrag.get(), e, &BeginDragHandler::onBeginDrag);
  }
  if (e.dragging) send(e.pointerDrag.get(), e, &DragHandler::onDrag);
}

void PointerInputModule::release(PointerEvent& e, GameObject* over) {
  // The way to the release point is the drag's last step: a press that went far between two
  // frames is a drag all the same.
  if (e.isPointerMoving()) processDrag(e);
  // Goes to the object pressed, wherever the pointer is now. Up comes first, then click or
  // end-drag; a drag has cleared eligibleForClick, so by default not both.
  send(e.pointerPress.get(), e, &PointerUpHandler::onPointerUp);
  // Compares handlers, not objects: pressing a button's label and releasing on its icon clicks the
  // button if both lead up to the same click handler.
  if (e.eligibleForClick && clickHandler_ &&
      clickHandler_.get() == asComponent(handlerFor<PointerClickHandler>(over))) {
    send(&clickHandler_->gameObject(), e, &PointerClickHandler::onPointerClick);
  }
  if (e.dragging) send(e.pointerDrag.get(), e, &EndDragHandler::onEndDrag);
  // Cleared after the last event, because the handlers above still read these fields.
  held_ = false;
  clickHandler_ = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.eligibleForClick = false;
  e.dragging = false;
}

void PointerInputModule::trackTouches(const Input& input) {
  // Built anew each frame, so fingers no longer reported drop out by themselves.
  std::map<int, TouchTrack> now;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.touch(i);
    auto old = touches_.find(t.fingerId);
    TouchTrack track;
    // A finger id can be used again, so a touch that just began starts a new record even when an
    // old one exists.
    if (old == touches_.end() || t.phase == Touch::Phase::Began) {
      track = {t.position, t.position, {}};
    } else {
      track = {old->second.pressPosition, t.position, t.position - old->second.lastPosition};
    }
    now[t.fingerId] = track;
  }
  touches_ = std::move(now);
}

std::optional<PointerEvent> PointerInputModule::touchEventData(int index) const {
  const Input& input = engine().input();
  if (index < 0 || index >= input.touchCount()) return std::nullopt;
  const Touch& t = input.touch(index);
  PointerEvent e;
  e.pointerId = t.fingerId;
  e.position = t.position;
  // For a finger that process() has not recorded yet, the press counts as begun here and the
  // movement stays zero.
  e.pressPosition = t.position;
  if (auto it = touches_.find(t.fingerId); it != touches_.end()) {
    e.pressPosition = it->second.pressPosition;
    e.delta = it->second.delta;
  }
  e.target = engine().ui().raycast(engine().scene(), t.position);
  return e;
}

}  // namespace engine
