#pragma once
// Get-or-add of a component, from a component or from its scene object.

#include "engine/component.h"
#include "engine/game_object.h"

namespace Game::UI {

class UIExtension {
 public:
  template <typename T>
  static T* GetOrAddComponent(engine::GameObject* o) {
    if (!o) return nullptr;
    if (T* found = o->getComponent<T>()) return found;
    return &o->addComponent<T>();
  }
  template <typename T>
  static T* GetOrAddComponent(engine::Component* c) {
    return c ? GetOrAddComponent<T>(&c->gameObject()) : nullptr;
  }
};

}  // namespace Game::UI
