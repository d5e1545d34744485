#include "engine/clone_builder.h"

#include "engine/clone_map.h"
#include "engine/scene.h"
#include "engine/type_info.h"

namespace engine {

CloneBuilder::CloneBuilder(Scene& scene, const GameObject& original)
    : scene_(scene), map_(std::make_unique<CloneMap>()) {
  pending_.push_back({&original, nullptr});
}

CloneBuilder::~CloneBuilder() = default;

std::size_t CloneBuilder::piecesOf(const GameObject& original) {
  std::size_t pieces = 1;
  for (const auto& c : original.components()) {
    if (c->alive()) pieces += 2;  // made, then its field values copied
  }
  const Transform& t = original.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (const Transform* child = t.child(i)) pieces += piecesOf(child->gameObject());
  }
  return pieces;
}

std::size_t CloneBuilder::copyObject(const Pending& next) {
  const std::size_t before = copied_.size();
  auto copy = scene_.copyObject(*next.original, *map_, copied_);
  GameObject* made = copy.get();
  if (next.parent) {
    next.parent->appendDetachedChild(std::move(copy));
  } else {
    root_ = std::move(copy);
  }
  // Children go on the stack last first, so they are copied in sibling order.
  const Transform& t = next.original->transform();
  for (int i = t.childCount(); i-- > 0;) {
    if (const Transform* child = t.child(i)) pending_.push_back({&child->gameObject(), made});
  }
  return 1 + (copied_.size() - before);
}

std::size_t CloneBuilder::advance(std::size_t budget, bool atLeastOne) {
  std::size_t spent = 0;
  while (spent < budget && !pending_.empty()) {
    const Pending next = pending_.back();
    // An object is copied whole with its components: one that would overrun the budget waits
    // for the next call, unless this call must build something and it is all it can do.
    std::size_t cost = 1;
    for (const auto& c : next.original->components()) cost += c->alive() ? 1 : 0;
    if ((spent != 0 || !atLeastOne) && spent + cost > budget) return spent;
    pending_.pop_back();
    spent += copyObject(next);
  }
  while (spent < budget && pending_.empty() && nextFields_ < copied_.size()) {
    auto [from, to] = copied_[nextFields_++];
    for (const FieldInfo* f : from->typeInfo().allFields()) f->copy(*from, *to, *map_);
    ++spent;
  }
  return spent;
}

std::unique_ptr<GameObject> CloneBuilder::takeRoot() {
  if (!done()) return nullptr;
  return std::move(root_);
}

std::unique_ptr<GameObject> CloneBuilder::abandon() {
  pending_.clear();
  copied_.clear();
  nextFields_ = 0;
  return std::move(root_);
}

}  // namespace engine
