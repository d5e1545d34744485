/*
 * Drives a CloneBuilder in steps and hands the finished tree to the scene. The builder lives from
 * construction until the copy is placed or the scene goes away, so an empty builder_ means there
 * is nothing left to build or place.
 */
#include "engine/prepared_instance.h"

#include "engine/assets.h"
#include "engine/clone_builder.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

// Members are initialised in declaration order, so template_ is set before builder_ and pieces_
// read its root.
PreparedInstance::PreparedInstance(Scene& scene, std::shared_ptr<const Template> asset)
    : scene_(&scene),
      template_(std::move(asset)),
      builder_(std::make_unique<CloneBuilder>(scene, template_->root())),
      pieces_(CloneBuilder::piecesOf(template_->root())) {}

PreparedInstance::~PreparedInstance() {
  // A copy dropped before it was placed never came alive: the scene frees it with its
  // destroyed trees, over frames when it is big.
  if (scene_ && builder_) {
    if (auto built = builder_->abandon()) scene_->release(std::move(built));
  }
}

std::size_t PreparedInstance::advance(std::size_t budget) {
  return advance(budget, true);
}

std::size_t PreparedInstance::advance(std::size_t budget, bool atLeastOne) {
  if (!builder_ || builder_->done()) return 0;
  const std::size_t spent = builder_->advance(budget, atLeastOne);
  built_ += spent;
  if (builder_->done()) {
    finish();
  } else {
    // With 30 of 120 pieces built this reports 0.25.
    setProgress(static_cast<float>(built_) / static_cast<float>(pieces_));
  }
  return spent;
}

GameObject* PreparedInstance::activate(Transform* parent, bool worldPositionStays) {
  if (activated_ || !scene_ || !builder_) {
    log::errorf("the prepared copy of \"{}\" cannot be placed: {}", template_->path(),
                activated_ ? "it was placed before" : "its scene is gone");
    return nullptr;
  }
  // The largest size_t serves as "no limit", so that takeRoot() below yields a whole tree.
  advance(static_cast<std::size_t>(-1));
  activated_ = true;
  auto root = builder_->takeRoot();
  builder_.reset();
  return &scene_->placeClone(std::move(root), template_->root(), parent, worldPositionStays);
}

// From here on advance() builds nothing, activate() returns nullptr, and the destructor keeps off
// the scene.
void PreparedInstance::sceneGone() {
  scene_ = nullptr;
  builder_.reset();
}

}  // namespace engine
