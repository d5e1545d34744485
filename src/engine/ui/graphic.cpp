/*
 * Turns images and texts into draw items: the corners of the rectangle are taken to the screen,
 * the item is filled with the graphic's look and appended to the list. A graphic without a
 * RectTransform adds nothing. Points pass through the root canvas's camera when there is one;
 * otherwise world x and y serve as screen coordinates unchanged.
 */
#include "engine/ui/graphic.h"

#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

ENGINE_DESCRIBE(Graphic) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

ENGINE_DESCRIBE(Image) {
  t.base<Graphic>();
  t.field("sprite", &Image::sprite);
  t.field("type", &Image::type);
  t.field("fillAmount", &Image::fillAmount);
  t.field("preserveAspect", &Image::preserveAspect);
}

ENGINE_DESCRIBE(Text) {
  t.base<Graphic>();
  // Bound to the member itself, so loading and cloning write the text without calling setText().
  t.field("text", &Text::text_);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("bold", &Text::bold);
}

Vec2 Graphic::toScreen(Vec3 world) const {
  if (drawingRoot_ && drawingRoot_->alive() && drawingRoot_->worldCamera) {
    return drawingRoot_->worldToScreenPoint(world).xy();
  }
  return world.xy();
}

namespace {

// The rectangle's world corners, flattened onto the screen (the view is orthographic).
template <typename ToScreen>
bool screenCorners(const Component& c, Vec2 out[4], Rect* localRect, ToScreen toScreen) {
  auto* rt = c.getComponent<RectTransform>();
  if (!rt) return false;
  Vec3 world[4];
  rt->worldCorners(world);
  for (int i = 0; i < 4; ++i) out[i] = toScreen(world[i]);
  if (localRect) *localRect = rt->rect();
  return true;
}

}  // namespace

void Image::draw(DrawList& list) {
  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  Rect r;
  if (!screenCorners(*this, item.quad.corners, &r, [this](Vec3 w) { return toScreen(w); })) return;
  // The sizes must be above zero because both ratios below divide by a height, and the height may
  // be divided by the sprite's aspect.
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 &&
      r.height > 0) {
    float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    float w = r.width, h = r.height;
    // A 200x100 sprite has aspect 2. In a 300x100 rectangle 3 > 2, so the width shrinks to 200,
    // with 50 left free on either side; in a 100x100 one the height shrinks to 50.
    if (w / h > aspect) {
      w = h * aspect;
    } else {
      h = w / aspect;
    }
    Rect fitted{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    const Transform& tr = transform();
    // The fitted rectangle is in local units, so its corners go through this transform before the
    // screen, and then replace those set above.
    Vec3 c[4] = {tr.transformPoint({fitted.x, fitted.y, 0}),
                 tr.transformPoint({fitted.x + w, fitted.y, 0}),
                 tr.transformPoint({fitted.x + w, fitted.y + h, 0}),
                 tr.transformPoint({fitted.x, fitted.y + h, 0})};
    for (int i = 0; i < 4; ++i) item.quad.corners[i] = toScreen(c[i]);
  }
  // An image without a sprite still adds its quad, with a null sprite and the colour.
  item.quad.sprite = sprite;
  item.quad.color = color;
  item.quad.fillAmount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  list.items.push_back(std::move(item));
}

std::string Text::text() {
  return text_;
}

void Text::setText(std::string value) {
  text_ = std::move(value);
}

void Text::draw(DrawList& list) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  Rect r;
  if (!screenCorners(*this, item.text.corners, &r, [this](Vec3 w) { return toScreen(w); })) return;
  item.text.text = drawnText();
  if (item.text.text.empty()) return;
  item.text.fontSize = fontSize;
  item.text.color = color;
  item.text.align = alignment;
  item.text.bold = bold;
  // The size is in the rectangle's local units while the corners are on the screen, so the
  // object's scale shows only in the corners.
  item.text.width = r.width;
  item.text.height = r.height;
  list.items.push_back(std::move(item));
}

}  // namespace engine
