/*
 * Builds scene nodes and takes them apart; each node owns its components and, through its
 * transform, its children. With a scene, activation changes and added components are passed on to
 * it, while an object without one works out its own active flag from its parent.
 */
#include "engine/game_object.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

Object::~Object() = default;

GameObject::GameObject(Scene* scene, std::string name)
    : name_(std::move(name)), scene_(scene), transform_(*this, liveness()) {}

GameObject::~GameObject() {
  // Children go first, and every handle reads absent before any memory is released.
  markDestroyed();
  // Left to the reverse order of member destruction, components_ would go before the children that
  // transform_ holds.
  transform_.children_.clear();
  components_.clear();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) {
    scene_->activationChanged(*this);
  } else {
    Transform* p = transform_.parent();
    activeInHierarchy_ = active && (!p || p->gameObject().activeInHierarchy());
  }
}

std::unique_ptr<GameObject> GameObject::createDetached(Scene* scene, std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(scene, std::move(name)));
}

void GameObject::appendDetachedChild(std::unique_ptr<GameObject> child) {
  child->transform_.parent_ = &transform_;
  child->transform_.touch();
  transform_.children_.push_back(std::move(child));
}

Component& GameObject::addComponent(const TypeInfo& type) {
  auto component = type.create();
  Component& c = *component;
  // Set before the scene hears of the component, since transform() and name() dereference owner_
  // and a creation hook may call them.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && placed_) scene_->componentAdded(c);
  return c;
}

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  return owner_->name();
}

}  // namespace engine
