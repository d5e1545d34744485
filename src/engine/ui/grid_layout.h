#pragma once
// Places the active children of its object in a grid of equal cells, by sibling order, from
// the upper left, row by row; the grid as a whole is aligned inside the padded rectangle.
// A last row shorter than the others starts at the grid's left edge unless alignShortLastRow
// places it by childAlignment's horizontal part too (centred under a centred grid).
// The children are placed before every frame's input and drawing; a grid whose rectangle,
// settings and children are as its last placing left them (nothing moved a cell since) does
// nothing.

#include "engine/component.h"
#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/ui/text_align.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GridLayoutGroup : public Component {
  ENGINE_COMPONENT(GridLayoutGroup)

 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  // left, right, top, bottom
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Columns; 0 fits as many as the width holds.
  int constraintCount = 0;
  TextAlign childAlignment = TextAlign::UpperCenter;
  bool alignShortLastRow = false;

  void layout();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // What a placing read, besides the cells.
  struct Inputs {
    std::uint64_t hierarchyVersion = 0;
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 cellSize, spacing;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int constraintCount = 0;
    TextAlign childAlignment = TextAlign::UpperCenter;
    bool alignShortLastRow = false;
    bool operator==(const Inputs&) const = default;
  };
  // A cell as the last placing left it.
  struct Cell {
    RectTransform* rect;
    Vec2 pivot;
    Vec3 position;
  };
  Inputs inputs(std::uint64_t hierarchyVersion, const Rect& r) const;
  bool cellsAsLeft() const;

  std::optional<Inputs> laidOut_;
  std::vector<Cell> cells_;
  // The grid's own rectangle, found again when the hierarchy version moves on.
  RectTransform* own_ = nullptr;
  std::uint64_t ownFoundAt_ = 0;
};

}  // namespace engine
