/*
 * Works out the order in which UI graphics are drawn and, index by index, the root canvas and
 * hit-tester of each. A request first checks whether the kept list still fits; if not, the root
 * canvases are sorted by their place in the hierarchy, each tree is walked to file its graphics
 * into sorting groups, and the groups are joined in sorting order. Groups and root entries are
 * reused, so the counts of used ones, not the vectors' sizes, tell which are valid.
 */
#include "engine/ui/draw_order.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

namespace engine {

std::uint8_t DrawOrder::roleOf(const Component& c) {
  // Keyed by the type's identity object: two keys for one type cost a second cast, never a
  // wrong answer.
  const std::type_info* type = &typeid(c);
  // A few types make up most of a tree: a small direct-mapped table answers them without
  // hashing.
  RecentRole& recent = recentRoles_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRecentRoles];
  // Types can share a slot, so the whole pointer is compared: a clash only falls through to roles_
  // and takes the slot over.
  if (recent.type == type) return recent.role;
  auto it = roles_.find(type);
  if (it != roles_.end()) {
    recent = {type, it->second};
    return it->second;
  }
  std::uint8_t role = 0;
  if (dynamic_cast<const Canvas*>(&c)) role |= kCanvas;
  if (dynamic_cast<const GraphicRaycaster*>(&c)) role |= kRaycaster;
  if (dynamic_cast<const Graphic*>(&c)) role |= kGraphic;
  roles_.emplace(type, role);
  recent = {type, role};
  return role;
}

DrawOrder::SortingGroup& DrawOrder::openGroup(Canvas* canvas) {
  // Growing groups_ can move its elements, which is why collect() hands an index down the tree and
  // holds a reference only while no group can be opened.
  if (usedGroups_ == groups_.size()) groups_.emplace_back();
  SortingGroup& group = groups_[usedGroups_++];
  group.canvas = canvas;
  group.graphics.clear();
  group.placements.clear();
  return group;
}

void DrawOrder::collect(GameObject& go, Canvas* root, Canvas* group, GraphicRaycaster* raycaster,
                        std::size_t groupIndex) {
  if (!go.activeInHierarchy()) return;
  // The object's first canvas and first hit-tester, as getComponent would find them.
  Canvas* canvas = nullptr;
  GraphicRaycaster* ownRaycaster = nullptr;
  bool hasGraphics = false;
  for (const auto& c : go.components()) {
    if (!c->alive()) continue;
    const std::uint8_t role = roleOf(*c);
    if ((role & kCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
    if ((role & kRaycaster) && !ownRaycaster)
      ownRaycaster = static_cast<GraphicRaycaster*>(c.get());
    hasGraphics = hasGraphics || (role & kGraphic);
  }
  // A disabled canvas counts as absent: its hit-tester is passed over and the graphics here and
  // below stay with the canvas above.
  if (canvas && canvas->isActiveAndEnabled()) {
    if (!root) root = canvas;
    if (ownRaycaster) raycaster = ownRaycaster;
    if (canvas != group && (canvas->overrideSorting || canvas == root)) {
      openGroup(canvas);
      groupIndex = usedGroups_ - 1;
      group = canvas;
    }
  }
  // A second pass, made once the object's own canvas has settled the group, so a graphic listed
  // before that canvas still lands in the canvas's group.
  if (group && hasGraphics) {
    SortingGroup& into = groups_[groupIndex];
    for (const auto& c : go.components()) {
      if (!c->alive() || !(roleOf(*c) & kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!g->isActiveAndEnabled()) continue;
      into.graphics.push_back(g);
      // Pushed together with the graphic, so that both lists keep the same indices.
      into.placements.push_back({root, raycaster});
    }
  }
  for (int i = 0; i < go.transform().childCount(); ++i) {
    if (Transform* child = go.transform().child(i)) {
      collect(child->gameObject(), root, group, raycaster, groupIndex);
    }
  }
}

bool DrawOrder::current(const std::vector<Canvas*>& canvases,
                        std::uint64_t hierarchyVersion) const {
  if (!valid_ || hierarchyVersion != hierarchyVersion_ || canvases.size() != sorting_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    const Canvas* c = canvases[i];
    // Compared position by position, so the same canvases in another order also cause a rebuild.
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
  std::size_t rootCount = 0;
  for (Canvas* c : canvases) {
    if (!c->isRoot()) continue;
    if (rootCount == roots_.size()) roots_.emplace_back();
    auto& [path, canvas] = roots_[rootCount++];
    path.clear();
    // The climb collects sibling indices from the canvas upwards. For child 1 of a top object at 3
    // it gives {1, 3}, reversed to {3, 1}, which sorts after {3, 0} and before {4}.
    for (const Transform* t = &c->transform(); t; t = t->parent())
      path.push_back(t->siblingIndex());
    std::reverse(path.begin(), path.end());
    canvas = c;
  }
  // Entries past rootCount are left from an earlier, larger rebuild and must stay out of the sort.
  std::sort(roots_.begin(), roots_.begin() + static_cast<std::ptrdiff_t>(rootCount));
  usedGroups_ = 0;
  for (std::size_t i = 0; i < rootCount; ++i) {
    collect(roots_[i].second->gameObject(), nullptr, nullptr, nullptr, 0);
  }
  groupOrder_.resize(usedGroups_);
  for (std::size_t i = 0; i < usedGroups_; ++i) groupOrder_[i] = i;
  // Only indices are sorted, and the stable sort keeps ties in the order found: groups with
  // sorting orders 0, 5, 0 come out as 0, 2, 1.
  std::stable_sort(groupOrder_.begin(), groupOrder_.end(), [&](std::size_t a, std::size_t b) {
    return groups_[a].canvas->sortingOrder < groups_[b].canvas->sortingOrder;
  });
  graphics_.clear();
  placements_.clear();
  for (std::size_t i : groupOrder_) {
    const SortingGroup& g = groups_[i];
    graphics_.insert(graphics_.end(), g.graphics.begin(), g.graphics.end());
    placements_.insert(placements_.end(), g.placements.begin(), g.placements.end());
  }
}

}  // namespace engine
