/*
 * Stores position, rotation and scale relative to the parent and derives world values from the
 * chain of parents. position(), rotation() and lossyScale() work them out on each call, while
 * world() caches its result until touch() marks it out of date. Code that changes a local value or
 * the parent has to call touch() afterwards, or world() keeps giving the old mapping here and in
 * the descendants.
 */
#include "engine/transform.h"

#include "engine/game_object.h"
#include "engine/scene.h"

#include <algorithm>

namespace engine {

Transform::Transform(GameObject& owner, std::shared_ptr<detail::Liveness> life)
    : Object(std::move(life)), owner_(&owner) {}

Transform::~Transform() = default;

// An object that is no longer alive keeps its place in the list, so null can come back for an
// index below childCount() too.
Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  GameObject* c = children_[index].get();
  return c->alive() ? &c->transform() : nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) {
    if (Scene* s = owner_->scene()) {
      const auto& roots = s->roots();
      for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == owner_) return static_cast<int>(i);
      }
    }
    return 0;
  }
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == owner_) return static_cast<int>(i);
  }
  return 0;
}

void Transform::setSiblingIndex(int index) {
  auto move = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == owner_; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in A, B, C leaves B, C and gives B,
    // A, C. The clamp makes a larger index mean the end.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, std::move(self));
  };
  if (parent_) {
    move(parent_->children_);
  } else if (Scene* s = owner_->scene()) {
    move(s->roots_);
  }
  if (Scene* s = owner_->scene()) ++s->hierarchyVersion_;
}

void Transform::setAsLastSibling() {
  setSiblingIndex(1 << 30);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Taken before detaching, since they depend on the old chain of parents.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Scene* scene = owner_->scene();
  std::unique_ptr<GameObject> self;
  if (scene) {
    self = scene->detach(*owner_);
  } else if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == owner_; });
    self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    touch();
  } else {
    return;  // a template root cannot be moved
  }
  if (scene) {
    scene->attach(std::move(self), parent);
  } else {
    parent_ = parent;
    touch();
    parent->children_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // Undoes the product in lossyScale() axis by axis: a world scale of 6 under a parent scale of
    // 2 becomes 3. A zero parent scale leaves the world value undivided.
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
    touch();
  }
}

// An empty path gives this transform. The first living child with a matching name is taken without
// going back: if two are called "a" and only the second holds "b", "a/b" finds nothing.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (int i = 0; i < at->childCount(); ++i) {
      Transform* c = at->child(i);
      if (c && c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotation, then position: with scale 2, no rotation and position x = 5, local x = 1
  // becomes 7.
  Vec3 p = localRotation_ * (local * localScale_) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  // The conjugate is the inverse only for a unit quaternion, which is why setRotation() and
  // rotate() normalize.
  Quat inv{-localRotation_.x, -localRotation_.y, -localRotation_.z, localRotation_.w};
  Vec3 r = inv * (p - localPosition_);
  // An axis scaled to zero has no inverse, so its coordinate becomes 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touch();
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
  if (!parent_) {
    localRotation_ = world.normalized();
  } else {
    Quat p = parent_->rotation();
    Quat inv{-p.x, -p.y, -p.z, p.w};
    localRotation_ = (inv * world).normalized();
  }
  touch();
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::rotate(Vec3 axis, float degrees) {
  // Multiplying on the right turns about the object's own axes, not the parent's.
  localRotation_ = (localRotation_ * Quat::angleAxis(degrees, axis)).normalized();
  touch();
}

void Transform::touch() {
  // Stopping here is sound because world() refreshes the parent before the child: below an
  // out-of-date transform the descendants are already marked.
  if (worldOutOfDate_) return;
  worldOutOfDate_ = true;
  for (const auto& child : children_) child->transform_.touch();
}

const Transform::World& Transform::world() const {
  if (!worldOutOfDate_) return world_;
  // The local mapping: the rotation of each scaled axis, then the position.
  World local{
      {localRotation_ * Vec3{localScale_.x, 0, 0}, localRotation_ * Vec3{0, localScale_.y, 0},
       localRotation_ * Vec3{0, 0, localScale_.z}},
      localPosition_};
  if (parent_) {
    const World& up = parent_->world();
    // Directions take the parent's columns without its offset, while the position below takes
    // both. Combining columns keeps the skew of a rotated child under an unevenly scaled parent,
    // which rotation() and lossyScale() cannot express.
    const auto turn = [&](Vec3 v) {
      return up.column[0] * v.x + up.column[1] * v.y + up.column[2] * v.z;
    };
    local = {{turn(local.column[0]), turn(local.column[1]), turn(local.column[2])},
             up.apply(local.offset)};
  }
  world_ = local;
  worldOutOfDate_ = false;
  return world_;
}

}  // namespace engine
