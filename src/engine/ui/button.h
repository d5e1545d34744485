#pragma once
// A clickable control. Its click runs, in order, the bindings stored in the scene file (an
// operation by name on a component of a target object, with an optional integer argument)
// and then the listeners added by code. Clicks do nothing while the button is disabled or not
// interactable.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/pointer_events.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ButtonBinding {
  Ref<GameObject> target;
  // The component type whose operation is called; empty: the first component that has it.
  std::string component;
  std::string method;
  std::optional<int> argument;
};

class Button : public Component, public PointerClickHandler {
  ENGINE_COMPONENT(Button)

 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  bool hasListeners() const { return !listeners_.empty(); }

  // Runs the click as a press of the button would.
  void click();
  void onPointerClick(PointerEvent& e) override;

 private:
  void run(const ButtonBinding& binding);
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
