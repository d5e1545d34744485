/*
 * Turns labels into text draw items that wait in one vector until appendTo() copies them to the
 * end of a draw list. beginPass() has to run before each pass, or labels pile up.
 */
#include "engine/gui.h"

#include "engine/platform.h"

namespace engine {

void Gui::label(const GuiRect& rect, std::string text, const GuiStyle& style) {
  if (text.empty()) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  DrawText& t = item.text;
  t.text = std::move(text);
  t.fontSize = style.fontSize;
  t.color = style.textColor;
  t.align = style.alignment;
  t.bold = style.bold;
  t.wrap = style.wordWrap;
  t.width = rect.width;
  t.height = rect.height;
  // Draw lists count from the bottom left, y up.
  const float screenHeight = static_cast<float>(platform::screenSize().height);
  // On a screen 1920 high, a rectangle at y 100 with height 50 gets top 1820 and bottom 1770.
  const float bottom = screenHeight - rect.y - rect.height, top = screenHeight - rect.y;
  t.corners[0] = {rect.x, bottom};
  t.corners[1] = {rect.x + rect.width, bottom};
  t.corners[2] = {rect.x + rect.width, top};
  t.corners[3] = {rect.x, top};
  items_.push_back(std::move(item));
}

void Gui::appendTo(DrawList& list) const {
  list.items.insert(list.items.end(), items_.begin(), items_.end());
}

}  // namespace engine
