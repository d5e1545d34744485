#include "engine/ui/ui_system.h"

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_events.h"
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

template <typename H>
Component* handlerFor(GameObject* go) {
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : go->components()) {
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

template <typename H, typename F>
void send(Component* c, F&& call) {
  if (!c || !c->alive()) return;
  try {
    call(*dynamic_cast<H*>(c));
  } catch (const std::exception& e) {
    log::errorf("{} failed handling a pointer event: {}", c->typeInfo().name(), e.what());
  }
}

}  // namespace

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
  Vec2 pos = input.pointerPosition();
  GameObject* over = raycast(scene, pos);
  PointerEvent e{pos, pressPosition_, pos - lastPosition_, over};

  if (over != hovered_.get()) {
    Component* oldExit = handlerFor<PointerExitHandler>(hovered_.get());
    Component* newEnter = handlerFor<PointerEnterHandler>(over);
    if (oldExit != newEnter || !over || !hovered_) {
      send<PointerExitHandler>(oldExit, [&](auto& h) { h.onPointerExit(e); });
      send<PointerEnterHandler>(newEnter, [&](auto& h) { h.onPointerEnter(e); });
    }
    hovered_ = over;
  }

  if (input.pointerPressedThisFrame()) {
    pressPosition_ = pos;
    e.pressPosition = pos;
    pressed_ = over;
    dragging_ = false;
    clickHandler_ = handlerFor<PointerClickHandler>(over);
    dragHandler_ = handlerFor<DragHandler>(over);
    send<PointerDownHandler>(handlerFor<PointerDownHandler>(over),
                             [&](auto& h) { h.onPointerDown(e); });
  }

  if (input.pointerHeld() && pressed_ && !input.pointerPressedThisFrame()) {
    Vec2 d = pos - pressPosition_;
    if (!dragging_ && d.x * d.x + d.y * d.y > dragThreshold * dragThreshold) {
      dragging_ = true;
      send<BeginDragHandler>(handlerFor<BeginDragHandler>(pressed_.get()),
                             [&](auto& h) { h.onBeginDrag(e); });
    }
    if (dragging_ && (pos.x != lastPosition_.x || pos.y != lastPosition_.y)) {
      send<DragHandler>(dragHandler_.get(), [&](auto& h) { h.onDrag(e); });
    }
  }

  if (input.pointerReleasedThisFrame()) {
    Vec2 d = pos - pressPosition_;
    bool moved = d.x * d.x + d.y * d.y > dragThreshold * dragThreshold;
    if (pressed_) {
      send<PointerUpHandler>(handlerFor<PointerUpHandler>(pressed_.get()),
                             [&](auto& h) { h.onPointerUp(e); });
    }
    if (dragging_ || (moved && pressed_)) {
      if (!dragging_) {
        send<BeginDragHandler>(handlerFor<BeginDragHandler>(pressed_.get()),
                               [&](auto& h) { h.onBeginDrag(e); });
      }
      send<EndDragHandler>(handlerFor<EndDragHandler>(pressed_.get()),
                           [&](auto& h) { h.onEndDrag(e); });
    } else if (clickHandler_ && clickHandler_.get() == handlerFor<PointerClickHandler>(over)) {
      send<PointerClickHandler>(clickHandler_.get(), [&](auto& h) { h.onPointerClick(e); });
    }
    pressed_ = nullptr;
    clickHandler_ = nullptr;
    dragHandler_ = nullptr;
    dragging_ = false;
  }
  lastPosition_ = pos;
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
