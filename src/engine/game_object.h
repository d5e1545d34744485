#pragma once
// A node of the scene: name, active flag, tag, layer, transform and components.
// "Show" and "hide" set the active flag.

#include "engine/fwd.h"
#include "engine/object.h"
#include "engine/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // A persistent object and everything under it survive every later scene load with their
  // components, delayed calls and routines untouched (one below a non-persistent parent is
  // moved to the top level at the load, keeping its world position).
  bool persistent() const { return persistent_; }
  void setPersistent(bool persistent) { persistent_ = persistent; }
  // Kept out of hierarchy listings (the framework's own manager objects), children included.
  bool hiddenInHierarchy() const { return hiddenInHierarchy_; }
  void setHiddenInHierarchy(bool hidden) { hiddenInHierarchy_ = hidden; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene the object lives in; nullptr for the hierarchy inside a template.
  Scene* scene() const { return scene_; }

  // The first (or every) live component of type T on this object, in the order they were
  // added. Defined in "engine/component.h", which every component class's header brings.
  template <typename T>
  T* getComponent() const;
  template <typename T>
  std::vector<T*> getComponents() const;
  // This object's first T, or the first in its descendants (depth first, sibling order);
  // inactive descendants only when asked for.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  // Every T on this object and its descendants, in the same order.
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // The same into a list of the caller's (emptied first), so a reused list allocates nothing.
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    collectInChildren(out, includeInactive);
  }

  template <typename T>
  T& addComponent() {
    return static_cast<T&>(addComponent(T::staticType()));
  }
  // Adds a component of a registered type. In a scene, its creation and enable hooks run
  // before this returns when the object is active.
  Component& addComponent(const TypeInfo& type);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // An object that belongs to `scene` (nullptr: to a template) but is not placed in it yet:
  // readers of scene files build whole hierarchies this way and then hand the root to
  // Scene::adopt(), which brings everything alive in hierarchy order.
  static std::unique_ptr<GameObject> createDetached(Scene* scene, std::string name);
  // Appends a detached child under this (detached or template) object.
  void appendDetachedChild(std::unique_ptr<GameObject> child);

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene* scene, std::string name);
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool hiddenInHierarchy_ = false;
  // False until the object is placed in a scene and everything above it is active.
  bool activeInHierarchy_ = false;
  bool placed_ = false;
  bool destroyQueued_ = false;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (int i = 0; i < transform_.childCount(); ++i) {
    if (Transform* c = transform_.child(i)) {
      if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    }
  }
  return nullptr;
}

template <typename T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (int i = 0; i < transform_.childCount(); ++i) {
    if (Transform* c = transform_.child(i)) {
      c->gameObject().collectInChildren<T>(out, includeInactive);
    }
  }
}

}  // namespace engine
