#pragma once
// The JSON format of scenes and object templates.
//
//   {"objects": [                                  a scene: any number of top-level objects
//     {"id": 1, "name": "Canvas", "active": true, "tag": "Untagged", "layer": 5,
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Timer", "id": 2, "enabled": true,
//                      "fields": {"small_Djs": {"ref": 7}, "speed": 3.5}}],
//      "children": [ ... objects ... ]}]}
//   {"object": { ... one object ... }}              a template: exactly one root object
//
// Everything but "name" is optional. A component's fields are applied in the order its
// class declares them, whatever their order in the file. Ids are any integers unique within the
// file; a reference {"ref": id} names an object or a component of the same file (a reference to a
// component type that names an object takes that object's component of the type). Unknown
// component types, fields and references are reported as warnings naming the file, the place
// and the name, and the rest loads. A file that is not valid JSON, or has no "objects" (or
// "object"), is an error naming the file, the line and the column.

#include "engine/asset_decoding.h"
#include "engine/assets.h"
#include "engine/fwd.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Loads a scene file's objects into the scene, beside what is there, and brings them alive.
// Returns false (after logging the error) when the file could not be read at all. Replacing
// the current scene instead is SceneLoader's job.
bool loadSceneText(Scene& scene, std::string_view json, std::string_view fileName);
bool loadScene(Scene& scene, std::string_view resourcePath);

// Builds a scene file's objects for `scene` without placing them (see Scene::adopt());
// nothing (after logging the error) when the file could not be read at all.
std::optional<std::vector<std::unique_ptr<GameObject>>> readSceneText(Scene& scene,
                                                                      std::string_view json,
                                                                      std::string_view fileName);
std::optional<std::vector<std::unique_ptr<GameObject>>> readScene(Scene& scene,
                                                                  std::string_view resourcePath);

// A template file read in two steps, so that a loader can spread the work out: the text is
// parsed first (on any thread), then the objects are built, a few at a time, on the main
// thread. parseTemplate() does both at once.
class TemplateReading {
 public:
  // Parses the text; failed() (after logging the error) when it is not a template file.
  TemplateReading(std::string_view json, std::string fileName, std::string name, std::string path);
  ~TemplateReading();
  TemplateReading(const TemplateReading&) = delete;
  TemplateReading& operator=(const TemplateReading&) = delete;

  bool failed() const;
  // Every string its components' fields hold, once each, in byte order: among them the paths
  // of the assets its objects refer to, which a loader may start reading before the build.
  const std::vector<std::string>& fieldStrings() const;
  // Builds up to `objects` more objects (at least one) with their components, the assets they
  // refer to from `lookup` (the same one on every call); true once every object is built.
  bool build(std::size_t objects, const AssetLookup& lookup);
  // The template, its references resolved, once every object is built; nullptr before that,
  // after it was taken, and when the file failed.
  std::unique_ptr<Template> take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Builds a template from a template file's text; nullptr (after logging) on a hard error.
// The assets it refers to come from `lookup`.
std::unique_ptr<Template> parseTemplate(std::string_view json, std::string_view fileName,
                                        std::string name, std::string path,
                                        const AssetLookup& lookup);

}  // namespace engine
