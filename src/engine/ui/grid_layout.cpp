/*
 * Places child rectangles in equal cells and remembers what the placing read and left behind, so
 * that an unchanged grid costs a comparison instead of a new placing. layout() gathers its inputs,
 * compares them and the cells with the last run, and on a difference works out columns, rows and
 * alignment before writing each child's anchors, size and local position. Enabling adds the grid
 * to the UI system, which calls layout(); disabling removes it and drops the remembered inputs, so
 * the next layout() places afresh.
 */
#include "engine/ui/grid_layout.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

ENGINE_DESCRIBE(GridLayoutGroup) {
  t.field("cellSize", &GridLayoutGroup::cellSize);
  t.field("spacing", &GridLayoutGroup::spacing);
  t.field("paddingLeft", &GridLayoutGroup::paddingLeft);
  t.field("paddingRight", &GridLayoutGroup::paddingRight);
  t.field("paddingTop", &GridLayoutGroup::paddingTop);
  t.field("paddingBottom", &GridLayoutGroup::paddingBottom);
  t.field("constraintCount", &GridLayoutGroup::constraintCount);
  t.field("childAlignment", &GridLayoutGroup::childAlignment);
  t.field("alignShortLastRow", &GridLayoutGroup::alignShortLastRow);
}

void GridLayoutGroup::onEnable() {
  engine().ui().add(*this);
}
void GridLayoutGroup::onDisable() {
  engine().ui().remove(*this);
  laidOut_.reset();
}

// Compares exactly, without tolerance: a tween or a script that moved, resized or re-anchored one
// cell, or changed its pivot, makes the grid place all of them again.
bool GridLayoutGroup::cellsAsLeft() const {
  for (const Cell& cell : cells_) {
    const RectTransform& rt = *cell.rect;
    if (!(rt.anchorMin() == Vec2{0.5f, 0.5f}) || !(rt.anchorMax() == Vec2{0.5f, 0.5f}) ||
        !(rt.sizeDelta() == cellSize) || !(rt.pivot() == cell.pivot) ||
        !(rt.transform().localPosition() == cell.position)) {
      return false;
    }
  }
  return true;
}

GridLayoutGroup::Inputs GridLayoutGroup::inputs(std::uint64_t hierarchyVersion,
                                                const Rect& r) const {
  return {hierarchyVersion,
          r.x,
          r.y,
          r.width,
          r.height,
          cellSize,
          spacing,
          paddingLeft,
          paddingRight,
          paddingTop,
          paddingBottom,
          constraintCount,
          childAlignment,
          alignShortLastRow};
}

void GridLayoutGroup::layout() {
  if (transform().childCount() == 0) {
    laidOut_.reset();  // nothing to place
    return;
  }
  // The hierarchy version covers the cells themselves: children added, removed, reordered,
  // shown or hidden, and rectangles added or removed.
  const Scene* scene = gameObject().scene();
  const std::uint64_t version = scene ? scene->hierarchyVersion() : 0;
  // Version 0 stands for no scene: nothing then tells of changes, so the rectangle is looked up on
  // every call and the early return below is never taken.
  if (version == 0 || version != ownFoundAt_) {
    own_ = getComponent<RectTransform>();
    ownFoundAt_ = version;
  }
  if (!own_) return;
  const Rect r = own_->rect();
  const Inputs now = inputs(version, r);
  // The order of these tests matters: cells_ holds plain pointers, and cellsAsLeft() may follow
  // them once the equal hierarchy version shows that no cell has gone.
  if (version != 0 && laidOut_ == now && cellsAsLeft()) return;
  // Emptied until the placing is complete, so that one broken off midway is not taken for a
  // finished one.
  laidOut_.reset();
  cells_.clear();
  std::vector<RectTransform*> cells;
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* c = transform().child(i);
    // Inactive children and those without a rectangle take no place; the later ones move up.
    if (!c || !c->gameObject().activeSelf()) continue;
    if (auto* rt = c->gameObject().getComponent<RectTransform>()) cells.push_back(rt);
  }
  if (cells.empty()) {
    laidOut_ = now;
    return;
  }
  float availW = r.width - paddingLeft - paddingRight;
  float availH = r.height - paddingTop - paddingBottom;
  int columns = constraintCount;
  if (columns <= 0) {
    // The last column needs no spacing after it, hence the one added to the width: with 320
    // available, cells of 100 and spacing 10, 330 / 110 gives 3 columns.
    columns = static_cast<int>(std::floor((availW + spacing.x) / (cellSize.x + spacing.x)));
  }
  // A width too small for one cell still gives one column. No more columns than cells, so that a
  // single row of 3 under a constraint of 5 is aligned as 3 wide.
  columns = std::clamp(columns, 1, static_cast<int>(cells.size()));
  // Rounds up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows, the last starting at cell 6.
  int rowCount = (static_cast<int>(cells.size()) + columns - 1) / columns;
  auto cols = static_cast<float>(columns), rows = static_cast<float>(rowCount);
  float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
  float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
  // Relies on TextAlign listing its values row by row, three to a row: LowerCenter is 7, so 7 % 3
  // = 1 gives 0.5 across and 7 / 3 = 2 gives 1 down.
  int a = static_cast<int>(childAlignment);
  float alignX = static_cast<float>(a % 3) * 0.5f;  // left, centre, right
  float alignY = static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
  float left = r.x + paddingLeft + (availW - gridW) * alignX;
  // y grows upwards, so the rows are counted down from the top edge.
  float top = r.y + r.height - paddingTop - (availH - gridH) * alignY;
  const int count = static_cast<int>(cells.size());
  const int lastRowStart = (rowCount - 1) * columns;
  // In cells: the empty places of a short last row, shared out as the grid is aligned.
  const float lastRowShift =
      alignShortLastRow ? static_cast<float>(rowCount * columns - count) * alignX : 0;
  for (int i = 0; i < count; ++i) {
    auto col = static_cast<float>(i % columns);
    auto row = static_cast<float>(i / columns);
    RectTransform* cell = cells[static_cast<std::size_t>(i)];
    // With 7 cells in 3 centred columns, 2 empty places times 0.5 shift the last cell by one
    // column, to the middle.
    if (i >= lastRowStart) col += lastRowShift;
    cell->setAnchorMin({0.5f, 0.5f});
    cell->setAnchorMax({0.5f, 0.5f});
    cell->setSizeDelta(cellSize);
    Vec2 p = cell->pivot();
    // A local position is where the pivot sits, so the cell's corner is moved by the pivot's share
    // of the cell.
    float x = left + col * (cellSize.x + spacing.x) + cellSize.x * p.x;
    float y = top - row * (cellSize.y + spacing.y) - cellSize.y * (1 - p.y);
    Vec3 local = cell->transform().localPosition();
    cell->transform().setLocalPosition({x, y, local.z});
    // The position is read back from the transform, so that cellsAsLeft() compares like with like.
    cells_.push_back({cell, p, cell->transform().localPosition()});
  }
  laidOut_ = now;
}

}  // namespace engine
