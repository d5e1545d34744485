#include "engine/ui/grid_layout.h"

#include "engine/engine.h"
#include "engine/game_object.h"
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
}

void GridLayoutGroup::layout() {
  auto* own = getComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* c = transform().child(i);
    if (!c || !c->gameObject().activeSelf()) continue;
    if (auto* rt = c->gameObject().getComponent<RectTransform>()) cells.push_back(rt);
  }
  if (cells.empty()) return;
  Rect r = own->rect();
  float availW = r.width - paddingLeft - paddingRight;
  float availH = r.height - paddingTop - paddingBottom;
  int columns = constraintCount;
  if (columns <= 0) {
    columns = static_cast<int>(std::floor((availW + spacing.x) / (cellSize.x + spacing.x)));
  }
  columns = std::clamp(columns, 1, static_cast<int>(cells.size()));
  int rowCount = (static_cast<int>(cells.size()) + columns - 1) / columns;
  auto cols = static_cast<float>(columns), rows = static_cast<float>(rowCount);
  float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
  float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
  int a = static_cast<int>(childAlignment);
  float alignX = static_cast<float>(a % 3) * 0.5f;  // left, centre, right
  float alignY = static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
  float left = r.x + paddingLeft + (availW - gridW) * alignX;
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
    if (i >= lastRowStart) col += lastRowShift;
    cell->setAnchorMin({0.5f, 0.5f});
    cell->setAnchorMax({0.5f, 0.5f});
    cell->setSizeDelta(cellSize);
    Vec2 p = cell->pivot();
    float x = left + col * (cellSize.x + spacing.x) + cellSize.x * p.x;
    float y = top - row * (cellSize.y + spacing.y) - cellSize.y * (1 - p.y);
    Vec3 local = cell->transform().localPosition();
    cell->transform().setLocalPosition({x, y, local.z});
  }
}

}  // namespace engine
