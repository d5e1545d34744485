#include "engine/ui/draw_order.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

namespace engine {

namespace {

struct SortingGroup {
  Canvas* canvas;
  std::vector<Graphic*> graphics;
  std::vector<DrawOrder::Placement> placements;
};

void collect(GameObject& go, Canvas* root, Canvas* group, GraphicRaycaster* raycaster,
             std::vector<SortingGroup>& groups, std::size_t groupIndex) {
  if (!go.activeInHierarchy()) return;
  if (auto* c = go.getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
    if (!root) root = c;
    if (auto* r = go.getComponent<GraphicRaycaster>()) raycaster = r;
    if (c != group && (c->overrideSorting || c == root)) {
      groups.push_back({c, {}, {}});
      groupIndex = groups.size() - 1;
      group = c;
    }
  }
  if (group) {
    for (Graphic* g : go.getComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      groups[groupIndex].graphics.push_back(g);
      groups[groupIndex].placements.push_back({root, raycaster});
    }
  }
  for (int i = 0; i < go.transform().childCount(); ++i) {
    if (Transform* child = go.transform().child(i)) {
      collect(child->gameObject(), root, group, raycaster, groups, groupIndex);
    }
  }
}

}  // namespace

bool DrawOrder::current(const std::vector<Canvas*>& canvases,
                        std::uint64_t hierarchyVersion) const {
  if (!valid_ || hierarchyVersion != hierarchyVersion_ || canvases.size() != sorting_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    const Canvas* c = canvases[i];
    if (!(sorting_[i] == CanvasSorting{c, c->sortingOrder, c->overrideSorting})) return false;
  }
  return true;
}

const std::vector<Graphic*>& DrawOrder::graphics(const std::vector<Canvas*>& canvases,
                                                 std::uint64_t hierarchyVersion) {
  if (!current(canvases, hierarchyVersion)) {
    rebuild(canvases);
    hierarchyVersion_ = hierarchyVersion;
    valid_ = true;
    ++generation_;
  }
  return graphics_;
}

void DrawOrder::rebuild(const std::vector<Canvas*>& canvases) {
  sorting_.clear();
  for (const Canvas* c : canvases) sorting_.push_back({c, c->sortingOrder, c->overrideSorting});
  // Root canvases in hierarchy order; each walk finds the nested canvases under it.
  std::vector<std::pair<std::vector<int>, Canvas*>> roots;
  for (Canvas* c : canvases) {
    if (!c->isRoot()) continue;
    std::vector<int> path;
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
      path.insert(path.begin(), t->siblingIndex());
    }
    roots.emplace_back(std::move(path), c);
  }
  std::sort(roots.begin(), roots.end());
  std::vector<SortingGroup> groups;
  for (auto& [path, canvas] : roots) {
    collect(canvas->gameObject(), nullptr, nullptr, nullptr, groups, 0);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const SortingGroup& a, const SortingGroup& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  graphics_.clear();
  placements_.clear();
  for (auto& g : groups) {
    graphics_.insert(graphics_.end(), g.graphics.begin(), g.graphics.end());
    placements_.insert(placements_.end(), g.placements.begin(), g.placements.end());
  }
}

}  // namespace engine
