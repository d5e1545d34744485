/*
 * Turns scene objects into screen points and names, and finds buttons by what their clicks call.
 * Each lookup only reads the scene, and the hierarchy helpers climb parent links from the object
 * to the top.
 */
#include "app/screen_targets.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

std::optional<engine::Vec2> screenPointOf(const engine::GameObject& object) {
  engine::Vec3 mid;
  if (auto* rt = object.getComponent<engine::RectTransform>()) {
    // Corners 0 and 2 are diagonal opposites, so their average is the middle even when the
    // rectangle is rotated.
    engine::Vec3 c[4];
    rt->worldCorners(c);
    // UI is placed on the screen by its canvas (through the canvas's camera, if any).
    return engine::Canvas::screenPointOf(object, (c[0] + c[2]) * 0.5f).xy();
  } else if (auto* box = object.getComponent<engine::BoxCollider>()) {
    mid = object.transform().transformPoint(box->center);
  } else {
    return std::nullopt;
  }
  // Without a main camera, the world x and y serve directly as the screen point.
  if (auto* camera = engine::Camera::main()) return camera->worldToScreenPoint(mid).xy();
  return mid.xy();
}

engine::Button* buttonBoundTo(engine::Scene& scene, std::string_view method,
                              std::optional<int> argument) {
  for (engine::Button* b : scene.findComponents<engine::Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    for (const auto& binding : b->onClick) {
      // A null `argument` accepts any binding of the method; the first match in the scene's order
      // wins.
      if (binding.method == method && (!argument || binding.argument == argument)) return b;
    }
  }
  return nullptr;
}

std::string hierarchyPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

bool hiddenFromListings(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().hiddenInHierarchy()) return true;
  }
  return false;
}

}  // namespace app
