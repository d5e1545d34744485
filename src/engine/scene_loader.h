#pragma once
// Scene loads that replace the current scene.
//
// A load takes effect at the end of the frame it is asked for in (of the next frame when asked
// for between frames), after that frame's destroys: every object not marked persistent is
// destroyed with its hooks, then the new scene's objects come alive, so their creation hooks
// already find the persistent objects. Persistent objects keep their components, delayed
// calls and routines. A scene file that is missing or does not parse is one error naming it,
// and the current scene stays. Several loads asked for in one frame take effect in order.

#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An asynchronous scene load: a routine can wait on it (co_yield waitFor(request)). Done once
// the scene has been replaced, or once the load has failed.
class SceneLoadRequest : public AsyncOperation {
 public:
  explicit SceneLoadRequest(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  // Whether the scene was replaced (meaningful once done).
  bool succeeded() const { return succeeded_; }

 private:
  friend class SceneLoader;
  std::string path_;
  bool succeeded_ = false;
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // Reads the scene file at this resource path now and replaces the current scene with it at
  // the end of the frame. False (after logging the error) when it cannot be read; nothing
  // changes then.
  bool load(std::string_view path);
  // Reads the scene file at the end of the frame and replaces the current scene with it then.
  std::shared_ptr<SceneLoadRequest> loadAsync(std::string_view path);

  // Engine side, at the end of each frame: carries out the loads asked for so far.
  void finishFrame();

 private:
  struct Pending {
    std::string path;
    // Already read (a synchronous load); nothing for an asynchronous one.
    std::optional<std::vector<std::unique_ptr<GameObject>>> roots;
    std::shared_ptr<SceneLoadRequest> request;
  };

  Engine& engine_;
  std::vector<Pending> pending_;
};

}  // namespace engine
