/*
 * Finds where drawing can start: firstShownItem walks the list from the last item down and stops
 * at the first quad that fully hides the screen, judged by its fill, alpha and corners and then by
 * its picture.
 */
#include "engine/draw_list.h"

#include <algorithm>

namespace engine {

namespace {

// An upright (or mirrored) quad whose rectangle holds the whole screen.
bool coversScreen(const DrawQuad& quad, Vec2 screen) {
  const Vec2* c = quad.corners;
  const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
  if (!upright) return false;
  const auto [left, right] = std::minmax(c[0].x, c[1].x);
  const auto [bottom, top] = std::minmax(c[0].y, c[3].y);
  return left <= 0 && bottom <= 0 && right >= screen.x && top >= screen.y;
}

bool hidesWhatIsBeneath(const DrawItem& item, Vec2 screen) {
  if (item.kind != DrawItem::Kind::Quad) return false;
  const DrawQuad& quad = item.quad;
  if (quad.fillAmount < 1 || quad.color.a < 1 || !coversScreen(quad, screen)) return false;
  if (!quad.sprite) return true;
  // A sprite with no pixels to look at counts as see-through, so the search goes on beneath it.
  const auto& pixels = quad.sprite->texture();
  return pixels && pixels->opaque;
}

}  // namespace

std::size_t firstShownItem(const DrawList& list, Vec2 screen) {
  for (std::size_t i = list.items.size(); i-- > 0;) {
    if (hidesWhatIsBeneath(list.items[i], screen)) return i;
  }
  return 0;
}

}  // namespace engine
