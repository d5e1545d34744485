/*
 * Assembles common screen pieces from the component helpers: a child is added to the parent, given
 * its rectangle, then its picture or text. The new object is returned, so callers can hang further
 * children on it or change it.
 */
#include "widgets.h"

#include "scene_style.h"
#include "screen_layout.h"

#include <utility>

namespace content {

// Keeps the manager's address, so the manager must outlive the Click until button() has turned it
// into a reference.
Click control(const SceneObject& manager, std::string method, std::optional<int> argument) {
  return {&manager, "ButtonControl", std::move(method), argument};
}

SceneObject& screenPanel(SceneObject& parent, const std::string& name,
                         const std::string& background, bool shown) {
  SceneObject& panel = parent.addChild(name).setActive(shown);
  rect(panel, layout::kScreenSize);
  return image(panel, background, {.raycastTarget = true});
}

SceneObject& card(SceneObject& parent, const std::string& name, engine::Vec2 size,
                  engine::Vec2 centre) {
  SceneObject& c = parent.addChild(name);
  rect(c, size, centre);
  return image(c, "UI/panel", {.raycastTarget = true});
}

SceneObject& textLine(SceneObject& parent, const std::string& key, const TextStyle& style,
                      engine::Vec2 size, engine::Vec2 centre) {
  // The object is named after its key, so two lines with the same key under one parent share a
  // name.
  SceneObject& line = parent.addChild(key);
  rect(line, size, centre);
  return localizedText(line, key, style);
}

SceneObject& labelledButton(SceneObject& parent, const std::string& key, const std::string& sprite,
                            engine::Vec2 size, engine::Vec2 centre,
                            const std::vector<Click>& clicks, const std::string& name) {
  SceneObject& b = parent.addChild(name.empty() ? "Button " + key : name);
  rect(b, size, centre);
  image(b, sprite, {.raycastTarget = true});
  button(b, clicks);
  // The label sits a little above the middle: the lower edge of the picture is its raised
  // side.
  SceneObject& label = b.addChild("Label");
  // The label scales with the button: at 340 x 120 it is 300 x 84, its centre 4.8 above the
  // middle, in font size 36.
  rect(label, {size.x - 40, size.y * 0.7f}, {0, size.y * 0.04f});
  localizedText(label, key, style::onButton(static_cast<int>(size.y * 0.3f)));
  return b;
}

}  // namespace content
