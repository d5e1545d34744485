#pragma once
// A piece of behaviour attached to a scene object. The engine calls its hooks in the order
// documented in frame_order.h. Derived classes override the hooks they need (they may make
// them public or keep them protected) and write ENGINE_COMPONENT(ClassName) in their body.
// The header also defines the scene object's typed component lookups (getComponent<T>()...).

#include "engine/component_arena.h"
#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_info.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component : public Object {
 public:
  ~Component() override;
  virtual const TypeInfo& typeInfo() const = 0;

  static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::freeComponent(p, size);
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // The scene object's name.
  const std::string& name() const;
  // The engine that runs this component's scene (the running engine for a component of a
  // template, which belongs to no scene).
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <typename T>
  T* getComponent() const;

  // Schedules the operation registered under `method` on this component, `seconds` of game
  // time from now. It never runs inside this call, even at 0 seconds; only destroying the
  // component cancels it. An unknown name is logged as an error.
  void invoke(std::string_view method, float seconds);

  // Starts a routine hosted by this component; its first step runs before this returns.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

 protected:
  Component() = default;

  // Creation hook: when the component first comes alive in an active object.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Before the component's first per-frame call.
  virtual void onStart() {}
  virtual void onFixedStep() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  // The immediate-mode GUI pass.
  virtual void onGui() {}
  // The application was paused (true) or resumed (false): the window went to the background,
  // or a full-screen advert covers it. Heard at the start of the first frame in the new state
  // (see Engine::setApplicationPaused).
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeInfo;

  // The scheduler of this component's scene; nullptr (after logging that it cannot `what`)
  // for a component of a template.
  Scheduler* scheduler(const char* what) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  // In the scene's start list: enabled on an active object and not started yet.
  bool startQueued_ = false;
  bool registered_ = false;
  bool destroyQueued_ = false;
  // Started, enabled, on an active object and not being destroyed: the per-frame hooks run.
  bool ticking_ = false;
  std::uint64_t order_ = 0;
};

// The typed lookups of a scene object, here because they need Component complete.
template <typename T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->alive()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <typename T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace engine
