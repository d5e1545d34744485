#pragma once
// Position, rotation and scale of a scene object, its parent and its children in sibling
// order. Every scene object has exactly one, living inside it; a transform is alive exactly
// as long as its scene object.

#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner, std::shared_ptr<detail::Liveness> life);
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the scene's top level), as its last child.
  // With worldPositionStays the world position, rotation and scale are kept; otherwise the
  // local values are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);

  // Children in sibling order. A child that was destroyed this frame still counts until the
  // end of the frame, but child() gives nullptr for it.
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  // Moves this object to `index` among its siblings (clamped to the valid range).
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  // Finds a descendant by a '/'-separated path of names ("Panel/Button"), inactive ones
  // included; nullptr when there is none.
  Transform* find(std::string_view path) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  // The world scale, ignoring rotation.
  Vec3 lossyScale() const;

  // Turns the object by `degrees` about `axis` given in its own space.
  void rotate(Vec3 axis, float degrees);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
