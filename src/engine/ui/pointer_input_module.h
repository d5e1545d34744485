#pragma once
// The event system's input module: turns the frame's pointer into pointer events for the
// graphic on top (see ui_system.h) — enter and exit, down, up, click, begin-drag, drag,
// end-drag — and keeps the pointer event data of every touch.
//
// A scene may carry its own module (a component deriving from this one); the most recently
// enabled one on an active object is used, and without one the event system uses a module of
// its own. A derived module changes how drags go by overriding processDrag().
//
// The rules of this module: a press goes to the down handler under the pointer; a release
// sends up to the pressed object and clicks it when the pointer is still over the same click
// handler and the press did not become a drag; a press that moves at least the drag threshold
// (UiSystem::dragThreshold) from where it began becomes a drag (of the drag handler pressed,
// when there is one) and is no longer a click.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/pointer_events.h"

#include <exception>
#include <map>
#include <optional>

namespace engine {

class PointerInputModule : public Component {
  ENGINE_COMPONENT(PointerInputModule)

 public:
  // One frame of input; the event system calls it in the Input stage.
  void process(const Input& input);

  // The pointer event data of touch `index` of this frame (its finger id, position, press
  // position, movement since the last frame and the object under it); nothing when fewer
  // touches are down.
  std::optional<PointerEvent> touchEventData(int index) const;

  // Whether a press that began at `pressPosition` and is now at `currentPosition` has moved
  // far enough to become a drag.
  static bool shouldStartDrag(Vec2 pressPosition, Vec2 currentPosition, float threshold,
                              bool useDragThreshold);

 protected:
  // The drag step of a held pointer: every frame after the one it was pressed in, and at the
  // release when the pointer moved on the way.
  virtual void processDrag(PointerEvent& pointer);

  // The first enabled handler of a kind on `go` or above it.
  template <typename Handler>
  static Handler* handlerFor(GameObject* go);
  // Sends one event to handlerFor<Handler>(target), if any.
  template <typename Handler>
  static void send(GameObject* target, PointerEvent& e, void (Handler::*event)(PointerEvent&));
  // The event system's drag threshold, in design pixels.
  float dragThreshold() const;

  void onEnable() override;
  void onDisable() override;

 private:
  struct TouchTrack {
    Vec2 pressPosition, lastPosition, delta;
  };

  void press(PointerEvent& e, GameObject* over);
  void release(PointerEvent& e, GameObject* over);
  void trackTouches(const Input& input);

  PointerEvent pointer_;
  bool held_ = false;
  Ref<Component> clickHandler_;
  Ref<GameObject> hovered_;
  Vec2 lastPosition_;
  // The drawing order the last hit test saw.
  std::uint64_t testedDrawOrder_ = 0;
  std::map<int, TouchTrack> touches_;
};

namespace detail {
void logPointerHandlerFailure(const Component& handler, const std::exception& e);
}  // namespace detail

template <typename Handler>
Handler* PointerInputModule::handlerFor(GameObject* go) {
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : go->components()) {
      if (!c->alive() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
    }
  }
  return nullptr;
}

template <typename Handler>
void PointerInputModule::send(GameObject* target, PointerEvent& e,
                              void (Handler::*event)(PointerEvent&)) {
  Handler* h = handlerFor<Handler>(target);
  if (!h) return;
  try {
    (h->*event)(e);
  } catch (const std::exception& ex) {
    detail::logPointerHandlerFailure(*dynamic_cast<Component*>(h), ex);
  }
}

}  // namespace engine
