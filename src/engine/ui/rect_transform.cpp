/*
 * Works out a UI rectangle from its anchors, pivot and size delta, and converts between the
 * transform's local position and offsets from the anchors. The anchored position is not stored: it
 * is the local position minus a reference point taken from the parent's rectangle, so its setter
 * writes to the transform. The edge offsets, in turn, are built on the anchored position and the
 * size delta.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/platform.h"
#include "engine/type_builder.h"

namespace engine {

ENGINE_DESCRIBE(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin_);
  t.field("anchorMax", &RectTransform::anchorMax_);
  t.field("pivot", &RectTransform::pivot_);
  t.field("sizeDelta", &RectTransform::sizeDelta_);
  t.property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition,
                   &RectTransform::setAnchoredPosition);
}

// Only the immediate parent is asked. Without a RectTransform there, the screen stands in, centred
// on the origin: 800 by 600 gives {-400, -300, 800, 600}.
Rect RectTransform::parentRect() const {
  if (Transform* p = transform().parent()) {
    if (auto* prt = p->gameObject().getComponent<RectTransform>()) return prt->rect();
  }
  auto screen = platform::screenSize();
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  return {-w / 2, -h / 2, w, h};
}

Rect RectTransform::rect() const {
  // With its anchors together on both axes the rectangle is its size delta, whatever the
  // parent's: the parent's rectangle (a walk up the hierarchy) is not needed.
  const bool fixed = anchorMax_.x == anchorMin_.x && anchorMax_.y == anchorMin_.y;
  Rect parent = fixed ? Rect{} : parentRect();
  // With a parent 800 wide, anchors 0 and 1 and a size delta of -20, the width is 780.
  float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

namespace {

// Where, in the parent's space, the anchors put the pivot when the anchored position is zero.
Vec2 anchorReference(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  float ax = lerp(anchorMin.x, anchorMax.x, pivot.x);
  float ay = lerp(anchorMin.y, anchorMax.y, pivot.y);
  return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  Vec2 ref = anchorReference(parentRect(), anchorMin_, anchorMax_, pivot_);
  return transform().localPosition().xy() - ref;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec2 ref = anchorReference(parentRect(), anchorMin_, anchorMax_, pivot_);
  Vec3 local = transform().localPosition();
  transform().setLocalPosition({ref.x + p.x, ref.y + p.y, local.z});
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_);
}

// Shrinking by `offset` and moving the pivot by its (1 - pivot) share leaves the upper-right
// corner still. With pivot 0.5 and an offset of 10, the size drops by 10 and the pivot moves by 5.
// The offset must be taken first, since offsetMin() reads sizeDelta_.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  Vec2 position = anchoredPosition();
  sizeDelta_ = sizeDelta_ - offset;
  setAnchoredPosition(position + offset * (Vec2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  Vec2 position = anchoredPosition();
  sizeDelta_ = sizeDelta_ + offset;
  setAnchoredPosition(position + offset * pivot_);
}

void RectTransform::worldCorners(Vec3 out[4]) const {
  Rect r = rect();
  const Transform::World& world = transform().world();
  out[0] = world.apply({r.x, r.y, 0});
  out[1] = world.apply({r.x + r.width, r.y, 0});
  out[2] = world.apply({r.x + r.width, r.y + r.height, 0});
  out[3] = world.apply({r.x, r.y + r.height, 0});
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.0f : 0.0f;
  // Read whole so that the other axis keeps its anchored position.
  Vec2 keep = anchoredPosition();
  if (axis == 0) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    // Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, which puts the right side 10
    // inside the parent's.
    keep.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    keep.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  // Comes after the anchors change, because the setter measures from the new ones.
  setAnchoredPosition(keep);
}

// Solves rect() for the size delta. The local position is untouched, so the rectangle grows or
// shrinks about its pivot.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = parentRect();
  if (axis == 0) {
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
}

}  // namespace engine
