#pragma once
// The UI's graphics in drawing order (last on top), kept between frames: root canvases in
// hierarchy order, each with the graphics of its tree in hierarchy order; a nested canvas
// that overrides sorting forms a group of its own; groups are drawn in ascending sorting
// order, ties in the order they were found. The list is worked out again only when the
// scene's hierarchy version moves on or a canvas changes its sorting, so a frame that changes
// nothing walks no tree. Working it out again reuses the lists of the last time and tells the
// UI's components apart through a table kept per dynamic type, so the walk allocates nothing
// once the lists have grown and casts each type once.

#include "engine/fwd.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class DrawOrder {
 public:
  // The graphics of the enabled `canvases` (the UI system's registered ones) for a scene at
  // `hierarchyVersion`.
  const std::vector<Graphic*>& graphics(const std::vector<Canvas*>& canvases,
                                        std::uint64_t hierarchyVersion);
  // Where each graphic of graphics() is drawn, at the same index: the root canvas of its
  // tree (which may draw through a camera) and the hit-tester of the nearest canvas above it
  // that has one (nullptr: none).
  struct Placement {
    Canvas* root;
    GraphicRaycaster* raycaster;
  };
  const std::vector<Placement>& placements() const { return placements_; }
  // Moves on each time the list is worked out again.
  std::uint64_t generation() const { return generation_; }
  // The next graphics() works the list out again (a canvas was added or removed).
  void invalidate() { valid_ = false; }

 private:
  struct CanvasSorting {
    const Canvas* canvas;
    int sortingOrder;
    bool overrideSorting;
    bool operator==(const CanvasSorting&) const = default;
  };
  // A nested canvas that overrides sorting, or a root canvas, and what it draws.
  struct SortingGroup {
    Canvas* canvas;
    std::vector<Graphic*> graphics;
    std::vector<Placement> placements;
  };
  // What a component is to the UI, by its dynamic type.
  enum Role : std::uint8_t { kCanvas = 1, kRaycaster = 2, kGraphic = 4 };
  std::uint8_t roleOf(const Component& c);

  bool current(const std::vector<Canvas*>& canvases, std::uint64_t hierarchyVersion) const;
  void rebuild(const std::vector<Canvas*>& canvases);
  void collect(GameObject& go, Canvas* root, Canvas* group, GraphicRaycaster* raycaster,
               std::size_t groupIndex);
  SortingGroup& openGroup(Canvas* canvas);

  std::vector<Graphic*> graphics_;
  std::vector<Placement> placements_;
  std::vector<CanvasSorting> sorting_;
  // The groups of the last rebuild (the first usedGroups_ count), kept for their lists.
  std::vector<SortingGroup> groups_;
  std::size_t usedGroups_ = 0;
  std::vector<std::size_t> groupOrder_;
  std::vector<std::pair<std::vector<int>, Canvas*>> roots_;
  std::unordered_map<const std::type_info*, std::uint8_t> roles_;
  struct RecentRole {
    const std::type_info* type = nullptr;
    std::uint8_t role = 0;
  };
  static constexpr std::size_t kRecentRoles = 64;
  std::array<RecentRole, kRecentRoles> recentRoles_{};
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t generation_ = 0;
  bool valid_ = false;
};

}  // namespace engine
