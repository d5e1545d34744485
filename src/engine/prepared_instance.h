#pragma once
// A clone of a template built ahead, a few pieces per frame, outside the scene: nothing of it
// is live and none of its hooks runs until activate() places it, which then does exactly what
// Scene::instantiate does (the same copy, named "(Clone)", its components coming alive in
// hierarchy order). A loader that knows what it will show next prepares it in the frames
// before, so the frame that shows it only places it.
//
//   auto next = scene.prepare(resources.load<engine::Template>("Levels/7"));
//   ...                                   // the scene builds it at the end of each frame
//   co_yield engine::waitFor(next);       // a routine may wait until it is built
//   next->activate(board);                // the copy comes alive under `board`
//
// Dropping the last handle before activation discards the copy at once, without hooks (a big
// one's memory is freed over the next frames, as a destroyed tree's is).

#include "engine/fwd.h"
#include "engine/routine.h"

#include <cstddef>
#include <memory>

namespace engine {

class PreparedInstance : public AsyncOperation {
 public:
  ~PreparedInstance() override;
  PreparedInstance(const PreparedInstance&) = delete;
  PreparedInstance& operator=(const PreparedInstance&) = delete;

  const Template& source() const { return *template_; }
  // Builds up to `budget` more pieces (see Scene::preparationBudget); how many it built.
  std::size_t advance(std::size_t budget);
  // Builds what is left, then places the copy as Scene::instantiate(source(), parent,
  // worldPositionStays) would. nullptr, after an error, when it was activated before or its
  // scene is gone.
  GameObject* activate(Transform* parent = nullptr, bool worldPositionStays = false);
  bool activated() const { return activated_; }

 private:
  friend class Scene;
  PreparedInstance(Scene& scene, std::shared_ptr<const Template> asset);
  // What the scene's frame budget gives: a later preparation in a frame builds only what fits.
  std::size_t advance(std::size_t budget, bool atLeastOne);
  void sceneGone();

  Scene* scene_;
  std::shared_ptr<const Template> template_;
  std::unique_ptr<CloneBuilder> builder_;
  std::size_t pieces_ = 0, built_ = 0;
  bool activated_ = false;
};

}  // namespace engine
