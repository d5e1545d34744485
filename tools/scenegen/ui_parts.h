#pragma once
// The engine's UI and physics components as the content tools put them on scene objects.
//
// Rectangles keep the engine's centred anchors and pivot, so an object's position is the
// centre of its rectangle relative to the centre of its parent's: design-screen pixels, y up.

#include "engine/math.h"
#include "engine/ui/text_align.h"
#include "scene_object.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

// A rectangle of `size` centred at `centre` (z: the object's depth, negative towards the
// camera).
SceneObject& rect(SceneObject& object, engine::Vec2 size, engine::Vec2 centre = {}, float z = 0);
// A rectangle filling its parent's, `inset` pixels in from every edge.
SceneObject& stretch(SceneObject& object, float inset = 0);

struct ImageStyle {
  engine::Color color{1, 1, 1, 1};
  // Whether the pointer can hit it: buttons, cards and panels that must stop taps reaching
  // what lies beneath.
  bool raycastTarget = false;
  bool preserveAspect = false;
};
SceneObject& image(SceneObject& object, const std::string& sprite, const ImageStyle& style = {});
// A plain rectangle of one colour (the white sprite tinted).
SceneObject& fill(SceneObject& object, engine::Color color, bool raycastTarget = false);
// An image showing a part of the whole, filled from the left edge (a bar).
SceneObject& filledImage(SceneObject& object, const std::string& sprite, float fillAmount);

struct TextStyle {
  int fontSize = 40;
  engine::Color color{1, 1, 1, 1};
  bool bold = false;
  engine::TextAlign alignment = engine::TextAlign::MiddleCenter;
};
// A text whose string is the language table's entry for `key`.
SceneObject& localizedText(SceneObject& object, const std::string& key, const TextStyle& style);
// A text that code writes (numbers); `initial` is shown until then.
SceneObject& plainText(SceneObject& object, const std::string& initial, const TextStyle& style);

// One operation a click runs: `method` of the component `component` on `target` (nullptr: on
// the button's own object).
struct Click {
  const SceneObject* target;
  std::string component;
  std::string method;
  std::optional<int> argument = std::nullopt;
};
// A button running `clicks` in order; `enabled` false makes it refuse clicks.
SceneObject& button(SceneObject& object, const std::vector<Click>& clicks, bool enabled = true);

// A box the tap ray can hit, `size` across, its face `z` pixels from the object (negative:
// towards the camera).
SceneObject& collider(SceneObject& object, engine::Vec2 size, float z);

struct GridStyle {
  engine::Vec2 cellSize;
  engine::Vec2 spacing;
  int columns = 0;
  engine::TextAlign childAlignment = engine::TextAlign::MiddleCenter;
  bool alignShortLastRow = false;
};
// Places the children in a grid of equal cells by sibling order.
SceneObject& grid(SceneObject& object, const GridStyle& style);

}  // namespace content
