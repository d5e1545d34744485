#include "engine/ui/ui_system.h"

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_input_module.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

// Whether p lies in the convex quad (corners in order, either winding).
bool insideQuad(const Vec2 q[4], Vec2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

PointerInputModule& UiSystem::inputModule() {
  if (!modules_.empty()) return *modules_.back();
  if (!fallbackModuleHost_) {
    fallbackModuleHost_ = GameObject::createDetached(nullptr, "EventSystem");
    fallbackModuleHost_->addComponent<PointerInputModule>();
  }
  return *fallbackModuleHost_->getComponent<PointerInputModule>();
}

void UiSystem::add(PointerInputModule& module) {
  modules_.push_back(&module);
}
void UiSystem::remove(PointerInputModule& module) {
  std::erase(modules_, &module);
}

void UiSystem::add(Canvas& canvas) {
  canvases_.push_back(&canvas);
  drawOrder_.invalidate();
}
void UiSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  drawOrder_.invalidate();
}
void UiSystem::add(GridLayoutGroup& grid) {
  grids_.push_back(&grid);
}
void UiSystem::remove(GridLayoutGroup& grid) {
  std::erase(grids_, &grid);
}

const std::vector<Graphic*>& UiSystem::graphicsInDrawOrder(Scene& scene) {
  return drawOrder_.graphics(canvases_, scene.hierarchyVersion());
}

std::uint64_t UiSystem::drawOrderGeneration(Scene& scene) {
  graphicsInDrawOrder(scene);
  return drawOrder_.generation();
}

GameObject* UiSystem::raycast(Scene& scene, Vec2 point) {
  const auto& graphics = graphicsInDrawOrder(scene);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    auto* rt = g->getComponent<RectTransform>();
    if (!rt) continue;
    Vec3 world[4];
    rt->worldCorners(world);
    Vec2 quad[4] = {world[0].xy(), world[1].xy(), world[2].xy(), world[3].xy()};
    if (insideQuad(quad, point)) return &g->gameObject();
  }
  return nullptr;
}

void UiSystem::applyLayouts(Scene&) {
  for (std::size_t i = 0; i < grids_.size(); ++i) grids_[i]->layout();
}

void UiSystem::processInput(Scene& scene, const Input& input) {
  applyLayouts(scene);
  inputModule().process(input);
}

DrawList UiSystem::buildDrawList(Scene& scene) {
  applyLayouts(scene);
  DrawList list;
  list.clearColor = {0.08f, 0.09f, 0.12f, 1};
  for (Graphic* g : graphicsInDrawOrder(scene)) {
    try {
      g->draw(list);
    } catch (const std::exception& e) {
      log::errorf("{} on \"{}\" could not be drawn: {}", g->typeInfo().name(), g->name(), e.what());
    }
  }
  return list;
}

}  // namespace engine
