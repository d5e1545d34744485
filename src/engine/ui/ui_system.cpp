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

struct SortingGroup {
  Canvas* canvas;
  std::size_t discovered;
  std::vector<Graphic*> graphics;
};

void collect(GameObject& go, Canvas* group, std::vector<SortingGroup>& groups,
             std::size_t groupIndex) {
  if (!go.activeInHierarchy()) return;
  if (auto* c = go.getComponent<Canvas>();
      c && c != group && c->isActiveAndEnabled() && (c->overrideSorting || c->isRoot())) {
    groups.push_back({c, groups.size(), {}});
    groupIndex = groups.size() - 1;
    group = c;
  }
  if (group) {
    for (Graphic* g : go.getComponents<Graphic>()) {
      if (g->isActiveAndEnabled()) groups[groupIndex].graphics.push_back(g);
    }
  }
  for (int i = 0; i < go.transform().childCount(); ++i) {
    if (Transform* child = go.transform().child(i)) {
      collect(child->gameObject(), group, groups, groupIndex);
    }
  }
}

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
}
void UiSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}
void UiSystem::add(GridLayoutGroup& grid) {
  grids_.push_back(&grid);
}
void UiSystem::remove(GridLayoutGroup& grid) {
  std::erase(grids_, &grid);
}

std::vector<Graphic*> UiSystem::graphicsInDrawOrder(Scene&) {
  // Root canvases in hierarchy order; each walk finds the nested canvases under it.
  std::vector<std::pair<std::vector<int>, Canvas*>> roots;
  for (Canvas* c : canvases_) {
    if (!c->isRoot()) continue;
    std::vector<int> path;
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
      path.insert(path.begin(), t->siblingIndex());
    }
    roots.emplace_back(std::move(path), c);
  }
  std::sort(roots.begin(), roots.end());
  std::vector<SortingGroup> groups;
  for (auto& [path, canvas] : roots) collect(canvas->gameObject(), nullptr, groups, 0);
  std::stable_sort(groups.begin(), groups.end(), [](const SortingGroup& a, const SortingGroup& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  std::vector<Graphic*> out;
  for (auto& g : groups) out.insert(out.end(), g.graphics.begin(), g.graphics.end());
  return out;
}

GameObject* UiSystem::raycast(Scene& scene, Vec2 point) {
  auto graphics = graphicsInDrawOrder(scene);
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
