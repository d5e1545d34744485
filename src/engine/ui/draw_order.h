#pragma once
// The UI's graphics in drawing order (last on top), kept between frames: root canvases in
// hierarchy order, each with the graphics of its tree in hierarchy order; a nested canvas
// that overrides sorting forms a group of its own; groups are drawn in ascending sorting
// order, ties in the order they were found. The list is worked out again only when the
// scene's hierarchy version moves on or a canvas changes its sorting, so a frame that changes
// nothing walks no tree.

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;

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
  bool current(const std::vector<Canvas*>& canvases, std::uint64_t hierarchyVersion) const;
  void rebuild(const std::vector<Canvas*>& canvases);

  std::vector<Graphic*> graphics_;
  std::vector<Placement> placements_;
  std::vector<CanvasSorting> sorting_;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t generation_ = 0;
  bool valid_ = false;
};

}  // namespace engine
