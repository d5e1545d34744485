/*
 * Walks the scene's active objects into two JSON arrays, one of enabled texts and one of enabled
 * buttons, and adds the sections registered with the engine's screen report. Each rectangle is
 * worked out from the object's corners after projection to the screen. Writing the dump builds the
 * same document afresh, so a file and a direct call made at the same moment describe the same
 * state.
 */
#include "app/screen_dump.h"

#include "app/screen_targets.h"
#include "engine/file_io.h"
#include "engine/platform.h"
#include "engine/screen_report.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Hundredths of a pixel are plenty, and keep the document free of 539.99999.
double rounded(float v) {
  return std::round(static_cast<double>(v) * 100) / 100;
}

nlohmann::json screenRect(const engine::GameObject& object) {
  auto* rt = object.getComponent<engine::RectTransform>();
  if (!rt) return nullptr;
  // The bounds are taken over all four corners because a turned or mirrored rectangle has no fixed
  // left or top corner.
  engine::Vec3 c[4];
  rt->worldCorners(c);
  // On the screen: a canvas drawn through a camera (the windows' UI root) is seen through it.
  for (auto& p : c) p = engine::Canvas::screenPointOf(object, p);
  float left = c[0].x, right = c[0].x, bottom = c[0].y, top = c[0].y;
  for (const auto& p : c) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  // Screen points count y upwards while the dump counts it downwards: on a screen 1000 high,
  // corners between y 700 and 900 give a top of 100 and a height of 200.
  float height = static_cast<float>(engine::platform::screenSize().height);
  return {rounded(left), rounded(height - top), rounded(right - left), rounded(top - bottom)};
}

}  // namespace

nlohmann::ordered_json describeScreen(engine::Engine& engine) {
  auto texts = nlohmann::ordered_json::array();
  auto buttons = nlohmann::ordered_json::array();
  engine.scene().forEachActive([&](engine::GameObject& go) {
    if (hiddenFromListings(go)) return;
    for (engine::Text* text : go.getComponents<engine::Text>()) {
      if (!text->enabled()) continue;
      texts.push_back(
          {{"path", hierarchyPath(go)}, {"text", text->drawnText()}, {"rect", screenRect(go)}});
    }
    for (engine::Button* button : go.getComponents<engine::Button>()) {
      if (!button->enabled()) continue;
      buttons.push_back({{"path", hierarchyPath(go)},
                         {"rect", screenRect(go)},
                         {"interactable", button->interactable}});
    }
  });
  nlohmann::ordered_json out;
  out["texts"] = std::move(texts);
  out["buttons"] = std::move(buttons);
  // These defaults go in before the sections, so a registered section of the same name replaces
  // them.
  out["windows"] = nlohmann::ordered_json::array();
  out["topWindow"] = nullptr;
  for (auto& [key, value] : engine.screenReport().sections()) out[key] = value;
  return out;
}

bool writeScreenDump(engine::Engine& engine, const std::filesystem::path& file,
                     std::string& error) {
  std::string text = describeScreen(engine).dump(2) + "\n";
  return engine::files::writeOutput(
      file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error);
}

}  // namespace app
