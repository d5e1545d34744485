/*
 * Places a root canvas over the design screen or in front of its camera, and converts points
 * between the canvas's world and the screen. Both depend on findAround(), which keeps the root
 * canvas and the rectangle for as long as the scene's hierarchy version stands still. Placement
 * compares a snapshot of its inputs and results with the one kept from last time. While enabled,
 * the canvas is registered with the UI system.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_DESCRIBE(Canvas) {
  t.field("overrideSorting", &Canvas::overrideSorting);
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("worldCamera", &Canvas::worldCamera);
  t.field("planeDistance", &Canvas::planeDistance);
}

void Canvas::findAround() {
  // Whatever could change the answers (a parent moved, a canvas or a rectangle added or
  // destroyed) moves the hierarchy version on. A canvas outside a scene (in a template) looks
  // every time.
  const Scene* scene = gameObject().scene();
  const std::uint64_t version = scene ? scene->hierarchyVersion() : 0;
  if (version != 0 && version == foundAt_) return;
  root_ = this;
  // The walk goes on past the first canvas it meets: each one higher up replaces the last, so
  // root_ ends as the topmost, or stays this canvas when there is none above.
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().getComponent<Canvas>()) root_ = c;
  }
  rect_ = getComponent<RectTransform>();
  foundAt_ = version;
}

Canvas* Canvas::rootCanvas() {
  findAround();
  return root_;
}

bool Canvas::isRoot() {
  return rootCanvas() == this;
}

Camera* Canvas::drawingCamera() {
  return rootCanvas()->worldCamera.get();
}

Vec3 Canvas::worldToScreenPoint(Vec3 world) {
  if (Camera* camera = drawingCamera()) return camera->worldToScreenPoint(world);
  return {world.x, world.y, 0};
}

Vec3 Canvas::screenToWorldPoint(Vec3 screen) {
  if (Camera* camera = drawingCamera()) return camera->screenToWorldPoint(screen);
  return {screen.x, screen.y, 0};
}

Vec3 Canvas::screenPointOf(const GameObject& object, Vec3 world) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // The nearest canvas is enough, as the conversion goes to its root's camera itself.
    if (auto* c = t->gameObject().getComponent<Canvas>()) return c->worldToScreenPoint(world);
  }
  return world;
}

Canvas::Placement Canvas::currentPlacement() {
  Placement p;
  auto screen = platform::screenSize();
  p.screenWidth = static_cast<float>(screen.width);
  p.screenHeight = static_cast<float>(screen.height);
  // Without a camera these members keep their defaults, so a change of planeDistance alone does
  // not cause a new placement.
  if (Camera* camera = worldCamera.get()) {
    p.camera = camera;
    p.eye = camera->transform().position();
    p.eyeTurn = camera->transform().rotation();
    p.orthographicSize = camera->orthographicSize();
    p.planeDistance = planeDistance;
  }
  p.parentScale = {1, 1, 1};
  if (const Transform* parent = transform().parent()) {
    p.parentPosition = parent->position();
    p.parentTurn = parent->rotation();
    p.parentScale = parent->lossyScale();
  }
  p.localPosition = transform().localPosition();
  p.localRotation = transform().localRotation();
  p.localScale = transform().localScale();
  findAround();
  if (RectTransform* rt = rect_) {
    p.anchorMin = rt->anchorMin();
    p.anchorMax = rt->anchorMax();
    p.pivot = rt->pivot();
    p.sizeDelta = rt->sizeDelta();
  }
  return p;
}

void Canvas::placeOnScreen() {
  if (!isRoot()) return;
  const Placement before = currentPlacement();
  // The canvas's own local position is part of the snapshot, so a move made by other code counts
  // as a difference and is overwritten below.
  if (placed_ == before) return;
  // The root canvas covers the design screen with its centre at the screen's centre.
  const float w = before.screenWidth, h = before.screenHeight;
  if (Camera* camera = worldCamera.get()) {
    transform().setPosition(camera->screenToWorldPoint({w / 2, h / 2, planeDistance}));
    transform().setRotation(before.eyeTurn);
    // The view is twice orthographicSize high in world units: with size 5 and h = 1000, one pixel
    // is 0.01 units. Dividing by the parent's scale cancels it, so under a parent scaled by 2 the
    // local scale becomes 0.005.
    float unitsPerPixel = 2 * camera->orthographicSize() / h;
    Vec3 parentScale = before.parentScale;
    auto safe = [](float s) { return s != 0 ? s : 1.0f; };
    transform().setLocalScale({unitsPerPixel / safe(parentScale.x),
                               unitsPerPixel / safe(parentScale.y),
                               unitsPerPixel / safe(parentScale.z)});
  } else {
    transform().setPosition({w / 2, h / 2, 0});
  }
  if (RectTransform* rt = rect_) {
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({w, h});
  }
  // Read again after the writes, which change the position, scale and rectangle in the snapshot.
  // With `before` kept instead, the next call would see a difference and place the canvas again.
  placed_ = currentPlacement();
}

void Canvas::onCreate() {
  placeOnScreen();
}

}  // namespace engine

namespace engine {

void Canvas::onEnable() {
  engine().ui().add(*this);
}
void Canvas::onDisable() {
  engine().ui().remove(*this);
}

}  // namespace engine
