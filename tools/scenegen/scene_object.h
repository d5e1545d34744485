#pragma once
// Scene objects as the content tools build them, written out in the engine's scene-file JSON
// format (engine/scene_file.h): name, tag, active flag, transform, components with their
// fields, children, and references to other objects of the same file by id.
//
// Only what differs from the engine's defaults is written, and every number is rounded to
// thousandths, so the files stay small, readable and the same on every run.

#include "engine/math.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

using Json = nlohmann::ordered_json;

// Hands out the ids of one file's objects.
class IdSource {
 public:
  int take() { return next_++; }

 private:
  int next_ = 1;
};

class SceneObject {
 public:
  SceneObject(IdSource& ids, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  SceneObject& setTag(std::string tag);
  SceneObject& setLayer(int layer);
  SceneObject& setActive(bool active);
  SceneObject& setPosition(engine::Vec3 position);
  SceneObject& setRotation(engine::Vec3 degrees);
  SceneObject& setScale(engine::Vec3 scale);

  // Adds a component of a registered type; fields by name, as the class describes them.
  SceneObject& add(std::string type, Json fields = Json::object(), bool enabled = true);

  // A new last child. The reference stays valid as long as this object lives.
  SceneObject& addChild(std::string name);

  Json toJson() const;

 private:
  IdSource& ids_;
  int id_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_ = true;
  std::optional<engine::Vec3> position_, rotation_, scale_;
  std::vector<Json> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

// {"ref": id}: a field naming the object (or, for a component-typed field, its component).
Json ref(const SceneObject& object);
Json refs(const std::vector<SceneObject*>& objects);

// A number rounded to thousandths, as written into the files.
Json number(float value);
Json toJson(engine::Vec2 v);
Json toJson(engine::Vec3 v);
// "#rrggbb", or "#rrggbbaa" when not opaque.
Json toJson(engine::Color c);

// 0xRRGGBB with the given opacity.
engine::Color hex(unsigned rgb, float alpha = 1.f);

// {"objects": [...]}, the objects of a scene in order.
Json sceneFile(const std::vector<const SceneObject*>& roots);
// {"object": ...}, an object template.
Json templateFile(const SceneObject& root);

}  // namespace content
