#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform.h"
#include "engine/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_DESCRIBE(Canvas) {
  t.field("overrideSorting", &Canvas::overrideSorting);
  t.field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
  }
  return root;
}

bool Canvas::isRoot() {
  return rootCanvas() == this;
}

void Canvas::onCreate() {
  if (!isRoot()) return;
  // The root canvas covers the design screen with its centre at the screen's centre.
  auto screen = platform::screenSize();
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  transform().setPosition({w / 2, h / 2, 0});
  if (auto* rt = getComponent<RectTransform>()) {
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({w, h});
  }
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
