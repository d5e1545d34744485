/*
 * Turns sizes, styles and click lists into the JSON fields of engine components and adds those
 * components to scene objects. The helpers keep no state of their own: what they build lives in
 * the object passed in. They return a scene object, so calls can be nested, with one placing an
 * object and the next drawing on it. Both kinds of text share one set of style fields and differ
 * in the component and in the field that holds the string.
 */
#include "ui_parts.h"

namespace content {

namespace {

// The engine's Image.Type::Filled.
constexpr int kFilledImage = 1;

// Text never takes the pointer, so a label lying on a button leaves the tap to the button's own
// image.
Json textFields(const TextStyle& style) {
  return {{"color", toJson(style.color)},
          {"raycastTarget", false},
          {"fontSize", style.fontSize},
          {"alignment", static_cast<int>(style.alignment)},
          {"bold", style.bold}};
}

}  // namespace

SceneObject& rect(SceneObject& object, engine::Vec2 size, engine::Vec2 centre, float z) {
  object.setPosition({centre.x, centre.y, z});
  return object.add("RectTransform", {{"sizeDelta", toJson(size)}});
}

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size: an
// inset of 20 gives -40 on both axes, 20 pixels off each edge.
SceneObject& stretch(SceneObject& object, float inset) {
  return object.add("RectTransform", {{"anchorMin", toJson(engine::Vec2{0, 0})},
                                      {"anchorMax", toJson(engine::Vec2{1, 1})},
                                      {"sizeDelta", toJson(engine::Vec2{-2 * inset, -2 * inset})}});
}

SceneObject& image(SceneObject& object, const std::string& sprite, const ImageStyle& style) {
  Json fields = Json::object();
  // A colour equal to Color{} is left out of the fields, as are an empty sprite name and an unset
  // preserveAspect, so only departures are written.
  if (!(style.color == engine::Color{})) fields["color"] = toJson(style.color);
  // The engine's images take the pointer unless told otherwise.
  if (!style.raycastTarget) fields["raycastTarget"] = false;
  if (!sprite.empty()) fields["sprite"] = sprite;
  if (style.preserveAspect) fields["preserveAspect"] = true;
  return object.add("Image", std::move(fields));
}

SceneObject& fill(SceneObject& object, engine::Color color, bool raycastTarget) {
  return image(object, "UI/white", {.color = color, .raycastTarget = raycastTarget});
}

SceneObject& filledImage(SceneObject& object, const std::string& sprite, float fillAmount) {
  return object.add("Image", {{"raycastTarget", false},
                              {"sprite", sprite},
                              {"type", kFilledImage},
                              {"fillAmount", number(fillAmount)}});
}

SceneObject& localizedText(SceneObject& object, const std::string& key, const TextStyle& style) {
  Json fields = textFields(style);
  fields["m_KeyString"] = key;
  return object.add("LocalizationText", std::move(fields));
}

SceneObject& plainText(SceneObject& object, const std::string& initial, const TextStyle& style) {
  Json fields = textFields(style);
  if (!initial.empty()) fields["text"] = initial;
  return object.add("Text", std::move(fields));
}

SceneObject& button(SceneObject& object, const std::vector<Click>& clicks, bool enabled) {
  Json bindings = Json::array();
  for (const Click& click : clicks) {
    // The target is written as a reference to an object, so a null target has to become the
    // button's own object here.
    Json binding = {{"target", ref(click.target ? *click.target : object)},
                    {"component", click.component},
                    {"method", click.method}};
    // Tests whether an argument was given, not its value: an argument of 0 is still written.
    if (click.argument) binding["arg"] = *click.argument;
    bindings.push_back(std::move(binding));
  }
  // Must be read before the bindings are moved into the Button's fields below, after which their
  // contents can't be relied on.
  const bool bound = !bindings.empty();
  object.add("Button", {{"onClick", std::move(bindings)}}, enabled);
  // A button the screen binds sounds its click; a window's buttons sound through the window.
  if (bound) object.add("ButtonSound");
  return object;
}

// The box has no depth: z moves its centre, and with it the one face a ray meets.
SceneObject& collider(SceneObject& object, engine::Vec2 size, float z) {
  return object.add("BoxCollider", {{"center", toJson(engine::Vec3{0, 0, z})},
                                    {"size", toJson(engine::Vec3{size.x, size.y, 0})}});
}

SceneObject& grid(SceneObject& object, const GridStyle& style) {
  return object.add("GridLayoutGroup", {{"cellSize", toJson(style.cellSize)},
                                        {"spacing", toJson(style.spacing)},
                                        {"constraintCount", style.columns},
                                        {"childAlignment", static_cast<int>(style.childAlignment)},
                                        {"alignShortLastRow", style.alignShortLastRow}});
}

}  // namespace content
