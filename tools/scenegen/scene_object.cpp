/*
 * Builds a tree of objects in memory and turns it into ordered JSON. An object takes its id from
 * the tree's shared IdSource when it is constructed, so ids follow creation order and ref() works
 * before anything is written. Setters return the object itself for chaining, while addChild
 * returns the new child. The IdSource must outlive the tree's last addChild call.
 */
#include "scene_object.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace content {

SceneObject::SceneObject(IdSource& ids, std::string name)
    : ids_(ids), id_(ids.take()), name_(std::move(name)) {}

SceneObject& SceneObject::setLayer(int layer) {
  layer_ = layer;
  return *this;
}

SceneObject& SceneObject::setTag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}

SceneObject& SceneObject::setActive(bool active) {
  active_ = active;
  return *this;
}

SceneObject& SceneObject::setPosition(engine::Vec3 position) {
  position_ = position;
  return *this;
}

SceneObject& SceneObject::setRotation(engine::Vec3 degrees) {
  rotation_ = degrees;
  return *this;
}

SceneObject& SceneObject::setScale(engine::Vec3 scale) {
  scale_ = scale;
  return *this;
}

SceneObject& SceneObject::add(std::string type, Json fields, bool enabled) {
  Json component = {{"type", std::move(type)}};
  if (!enabled) component["enabled"] = false;
  // Null and an empty object both count as empty, so a component without fields is written as its
  // type alone.
  if (!fields.empty()) component["fields"] = std::move(fields);
  components_.push_back(std::move(component));
  return *this;
}

SceneObject& SceneObject::addChild(std::string name) {
  // Each child has its own allocation, so references handed out earlier survive when the vector
  // grows.
  children_.push_back(std::make_unique<SceneObject>(ids_, std::move(name)));
  return *children_.back();
}

Json SceneObject::toJson() const {
  Json j = {{"id", id_}, {"name", name_}};
  if (!active_) j["active"] = false;
  if (!tag_.empty() && tag_ != "Untagged") j["tag"] = tag_;
  if (layer_ != 0) j["layer"] = layer_;
  // A transform never set and one set to its default are both left out. The content:: prefix is
  // needed because the member toJson hides the free overloads.
  if (position_ && !(*position_ == engine::Vec3{})) j["position"] = content::toJson(*position_);
  if (rotation_ && !(*rotation_ == engine::Vec3{})) j["rotation"] = content::toJson(*rotation_);
  if (scale_ && !(*scale_ == engine::Vec3{1, 1, 1})) j["scale"] = content::toJson(*scale_);
  if (!components_.empty()) j["components"] = components_;
  if (!children_.empty()) {
    Json children = Json::array();
    for (const auto& child : children_) children.push_back(child->toJson());
    j["children"] = std::move(children);
  }
  return j;
}

Json ref(const SceneObject& object) {
  return {{"ref", object.id()}};
}

Json refs(const std::vector<SceneObject*>& objects) {
  Json list = Json::array();
  for (const SceneObject* o : objects) list.push_back(ref(*o));
  return list;
}

Json number(float value) {
  // Rounding in double drops float noise: 0.1f widens to 0.10000000149 and comes out as 0.1.
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // Whole numbers are written without a fraction (and never as "-0").
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e9) {
    // The integer cast turns the -0.0 that -0.0002 rounds to into 0; the 1e9 bound keeps the cast
    // in range.
    return static_cast<long long>(rounded);
  }
  return rounded;
}

Json toJson(engine::Vec2 v) {
  return Json::array({number(v.x), number(v.y)});
}

Json toJson(engine::Vec3 v) {
  return Json::array({number(v.x), number(v.y), number(v.z)});
}

Json toJson(engine::Color c) {
  auto byte = [](float channel) {
    // Clamping first keeps a channel within two hex digits; an opacity of 0.6 gives 153, written
    // "99".
    return static_cast<unsigned>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
  };
  std::string text = fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
  // Opacity is tested after rounding, so 0.999 becomes 255 and counts as opaque.
  if (byte(c.a) != 255) text += fmt::format("{:02x}", byte(c.a));
  return text;
}

engine::Color hex(unsigned rgb, float alpha) {
  auto channel = [&](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.f; };
  return {channel(16), channel(8), channel(0), alpha};
}

Json sceneFile(const std::vector<const SceneObject*>& roots) {
  Json objects = Json::array();
  for (const SceneObject* root : roots) objects.push_back(root->toJson());
  return {{"objects", std::move(objects)}};
}

Json templateFile(const SceneObject& root) {
  return {{"object", root.toJson()}};
}

}  // namespace content
