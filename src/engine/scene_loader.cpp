/*
 * Queues scene loads and carries them out in order in finishFrame(); load() reads its file
 * beforehand, loadAsync() leaves that until then.
 */
#include "engine/scene_loader.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_file.h"

namespace engine {

bool SceneLoader::load(std::string_view path) {
  auto roots = readScene(engine_.scene(), path);
  if (!roots) return false;
  pending_.push_back({std::string(path), std::move(roots), nullptr});
  return true;
}

std::shared_ptr<SceneLoadRequest> SceneLoader::loadAsync(std::string_view path) {
  auto request = std::make_shared<SceneLoadRequest>(std::string(path));
  pending_.push_back({std::string(path), std::nullopt, request});
  return request;
}

void SceneLoader::finishFrame() {
  // Creation hooks of a new scene may ask for another load: that one waits a frame.
  auto loads = std::exchange(pending_, {});
  for (auto& load : loads) {
    std::vector<std::unique_ptr<GameObject>> roots;
    if (load.roots) {
      roots = std::move(*load.roots);
    } else if (auto read = readScene(engine_.scene(), load.path)) {
      roots = std::move(*read);
    } else {
      // The request is finished on failure too, with succeeded_ still false, so a routine waiting
      // on it goes on.
      load.request->finish();
      continue;
    }
    engine_.scene().replaceNonPersistent(std::move(roots));
    if (load.request) {
      // Set first, so the request is not done before its result is known.
      load.request->succeeded_ = true;
      load.request->finish();
    }
  }
}

}  // namespace engine
