#pragma once
// A vertical list that scrolls by dragging or with the mouse wheel: the object's rectangle is
// the viewport, its child "Content" holds the rows, and its children "MoreAbove" and
// "MoreBelow" (when it has them) show while rows lie out of sight that way. The engine draws
// without clipping, so rows not wholly inside the viewport are hidden (their graphics off, their
// buttons not interactable) rather than cut.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/pointer_events.h"

class ScrollList : public engine::Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
  ENGINE_COMPONENT(ScrollList)

 public:
  // Places the rows (top down, in child order) and shows those inside the viewport; call after
  // adding or removing rows.
  void Rebuild();
  // How far the content is scrolled down from its top, in pixels.
  float offset() const { return offset_; }
  void scrollTo(float offset);

  float rowHeight = 104;
  float spacing = 10;

  void onBeginDrag(engine::PointerEvent&) override {}
  void onDrag(engine::PointerEvent& e) override { scrollTo(offset_ + e.delta.y); }
  void onEndDrag(engine::PointerEvent&) override {}

 protected:
  void onUpdate() override;

 private:
  void showHints();
  float contentHeight() const;
  float viewportHeight() const;
  float offset_ = 0;
};
