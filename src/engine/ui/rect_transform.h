#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (a fraction of its own rectangle), a size delta and an anchored
// position. The object's local position is the pivot's offset from the parent's pivot, so
// moving the transform moves the rectangle (tweens and layout work on local positions).

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  enum class Edge { Left, Right, Bottom, Top };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v) { anchorMin_ = v; }
  void setAnchorMax(Vec2 v) { anchorMax_ = v; }
  void setPivot(Vec2 v) { pivot_ = v; }
  void setSizeDelta(Vec2 v) { sizeDelta_ = v; }

  // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's
  // from the upper-right anchor. Setting one moves that corner alone.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The pivot's offset from the anchor reference point.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // The rectangle in the object's own space (the pivot at the origin).
  Rect rect() const;
  // The corners in world space: bottom-left, bottom-right, top-right, top-left.
  void worldCorners(Vec3 out[4]) const;

  // Anchors the rectangle to one edge of the parent, `inset` from it, `size` across.
  void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Keeps the anchors and sets the rectangle's size along one axis (0: x, 1: y).
  void setSizeWithCurrentAnchors(int axis, float size);

 private:
  // The parent's rectangle size and pivot (the design screen when there is no UI parent).
  Rect parentRect() const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
