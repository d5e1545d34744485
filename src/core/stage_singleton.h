#pragma once
// Game::StageSingleton<T>: a component that is the one instance of its type in the scene
// (class X : public Game::StageSingleton<X>, with ENGINE_COMPONENT(X) in X). It registers
// itself when it comes alive; Instance() finds a placed one or makes its own scene object,
// named "[X]". Main thread only.
//
// The engine runs one scene for the whole process, so nothing is ever unloaded under a
// registered instance: DontDes is kept for scenes that set it, and has nothing more to do.

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

#include <fmt/format.h>

namespace Game {

template <typename T>
class StageSingleton : public engine::Component {
 public:
  bool DontDes = false;

  // The registered component; finds an active one in the scene, or makes one, when none is.
  static T* Instance() {
    if (!_instance) {
      T* found = engine::Engine::current().scene().template findComponent<T>();
      if (found) {
        _instance = found;
        found->Init();
      } else {
        auto& go = engine::Engine::current().scene().createObject(
            fmt::format("[{0}]", T::staticType().name()));
        go.template addComponent<T>();  // its creation hook registers and initialises it
      }
    }
    return _instance.get();
  }

  // The registered component, without search or creation.
  static T* InstanceNotAutoCreate() { return _instance.get(); }

  // Runs OnInit once per component.
  void Init() {
    if (m_IsSingletonInit) return;
    m_IsSingletonInit = true;
    OnInit();
  }

 protected:
  virtual void OnInit() = 0;

  void onCreate() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      Init();
    }
  }

  // Any component of the type going away clears the registration; the next Instance()
  // searches again.
  void onDestroy() override {
    m_IsSingletonInit = false;
    _instance = nullptr;
  }

 private:
  static inline engine::Ref<T> _instance;
  bool m_IsSingletonInit = false;
};

}  // namespace Game
