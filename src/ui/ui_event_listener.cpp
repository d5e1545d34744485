/*
 * Forwards pointer events to whichever callback field is set, passing the listener's own scene
 * object first. Down and up share one field, enter and exit another, told apart by the flag; with
 * the field unset the event is dropped.
 */
#include "ui/ui_event_listener.h"

#include "engine/type_builder.h"
#include "ui/ui_extension.h"

namespace Game::UI {

ENGINE_DESCRIBE(UIEventListener) {}

UIEventListener* UIEventListener::Get(engine::GameObject* go) {
  return UIExtension::GetOrAddComponent<UIEventListener>(go);
}

// Calling an empty std::function throws std::bad_function_call, hence the test here and in the
// handlers below.
void UIEventListener::onPointerClick(engine::PointerEvent& e) {
  if (onClick) onClick(&gameObject(), e);
}
void UIEventListener::onPointerDown(engine::PointerEvent& e) {
  if (onPress) onPress(&gameObject(), true, e);
}
void UIEventListener::onPointerUp(engine::PointerEvent& e) {
  if (onPress) onPress(&gameObject(), false, e);
}
void UIEventListener::onPointerEnter(engine::PointerEvent& e) {
  if (onHover) onHover(&gameObject(), true, e);
}
void UIEventListener::onPointerExit(engine::PointerEvent& e) {
  if (onHover) onHover(&gameObject(), false, e);
}
void UIEventListener::beginDrag(engine::PointerEvent& e) {
  if (onBeginDrag) onBeginDrag(&gameObject(), e);
}
void UIEventListener::endDrag(engine::PointerEvent& e) {
  if (onEndDrag) onEndDrag(&gameObject(), e);
}
void UIEventListener::drag(engine::PointerEvent& e) {
  if (onDrag) onDrag(&gameObject(), e);
}

}  // namespace Game::UI
