#pragma once
// Places the active children of its object in a grid of equal cells, by sibling order, from
// the upper left, row by row; the grid as a whole is aligned inside the padded rectangle.
// A last row shorter than the others starts at the grid's left edge unless alignShortLastRow
// places it by childAlignment's horizontal part too (centred under a centred grid).
// The children are placed before every frame's input and drawing.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/text_align.h"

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
};

}  // namespace engine
