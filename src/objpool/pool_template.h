#pragma once
// What a pool clones: an object-template asset of the resource store, or a live scene object
// used as one. Either way the clones are named after the root object's name + "(Clone)".

#include "engine/assets.h"
#include "engine/game_object.h"

#include <memory>
#include <string>

namespace Game::ObjPool {

class PoolTemplate {
 public:
  PoolTemplate() = default;
  PoolTemplate(std::shared_ptr<const engine::Template> asset)  // NOLINT: either kind converts
      : asset_(std::move(asset)) {}
  PoolTemplate(engine::GameObject* object) : object_(object) {}  // NOLINT

  // The object the clones copy; nullptr when there is none (or the live one was destroyed).
  const engine::GameObject* root() const {
    if (asset_) return &asset_->root();
    return object_.get();
  }
  explicit operator bool() const { return root() != nullptr; }
  // The root object's name; empty when there is none.
  std::string name() const { return root() ? root()->name() : std::string(); }

 private:
  std::shared_ptr<const engine::Template> asset_;
  engine::Ref<engine::GameObject> object_;
};

}  // namespace Game::ObjPool
