/*
 * Turns one scroll offset into the position and visibility of each active row under "Content".
 * Dragging, the wheel and outside callers all go through scrollTo, which clamps the offset and
 * then has Rebuild lay out the rows and update the hints.
 */
#include "game/windows/scroll_list.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

ENGINE_DESCRIBE(ScrollList) {
  t.field("rowHeight", &ScrollList::rowHeight);
  t.field("spacing", &ScrollList::spacing);
}

namespace {

std::vector<engine::Transform*> rows(engine::Transform* content) {
  std::vector<engine::Transform*> out;
  if (!content) return out;
  // Inactive children are left out, so they take up no space in the list.
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Transform* row = content->child(i);
    if (row && row->gameObject().activeSelf()) out.push_back(row);
  }
  return out;
}

// Switches off the row's parts instead of deactivating the row: rows() skips inactive objects, so
// a deactivated row would drop out of the content height and the next layout.
void showRow(engine::Transform& row, bool shown) {
  for (auto* g : row.gameObject().getComponentsInChildren<engine::Graphic>(true)) {
    g->setEnabled(shown);
  }
  for (auto* b : row.gameObject().getComponentsInChildren<engine::Button>(true)) {
    b->interactable = shown;
  }
}

}  // namespace

float ScrollList::viewportHeight() const {
  auto* rt = getComponent<engine::RectTransform>();
  return rt ? rt->rect().height : 0;
}

float ScrollList::contentHeight() const {
  auto count = static_cast<float>(rows(transform().find("Content")).size());
  // Thirteen rows of 104 with gaps of 10 give 1352 + 120 = 1472. The test for zero keeps an empty
  // list from getting a height of -10.
  return count > 0 ? count * rowHeight + (count - 1) * spacing : 0;
}

void ScrollList::scrollTo(float offset) {
  // With content 1472 high in a viewport of 600 the offset runs from 0 to 872. Content that fits
  // gives an upper bound of 0, so it cannot scroll.
  offset_ = std::clamp(offset, 0.0f, std::max(0.0f, contentHeight() - viewportHeight()));
  Rebuild();
}

void ScrollList::onUpdate() {
  // A notch of the wheel moves the list a row; the list lies in a window that has the screen.
  const float wheel = engine().input().wheelThisFrame();
  if (wheel != 0) scrollTo(offset_ - wheel * (rowHeight + spacing));
}

void ScrollList::showHints() {
  const float most = std::max(0.0f, contentHeight() - viewportHeight());
  if (engine::Transform* above = transform().find("MoreAbove")) {
    above->gameObject().setActive(offset_ > 0.5f);
  }
  if (engine::Transform* below = transform().find("MoreBelow")) {
    below->gameObject().setActive(offset_ < most - 0.5f);
  }
}

void ScrollList::Rebuild() {
  const float top = viewportHeight() / 2;
  const float bottom = -top;
  // y is the centre of a row, measured from the middle of the viewport. With a height of 600 and
  // offset 0 the first row lies at 300 - 52 = 248; at offset 114 it lies at 362 and is hidden, and
  // the second row takes 248.
  float y = top - rowHeight / 2 + offset_;
  for (engine::Transform* row : rows(transform().find("Content"))) {
    row->setLocalPosition({0, y, 0});
    // The half pixel of slack keeps a row that touches the edge from vanishing through rounding.
    const bool inside = y + rowHeight / 2 <= top + 0.5f && y - rowHeight / 2 >= bottom - 0.5f;
    showRow(*row, inside);
    y -= rowHeight + spacing;
  }
  showHints();
}
