#include "engine/shown_parts.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

ScreenRect boundsOf(const Vec2 (&corners)[4]) {
  ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) {
    r.left = std::min(r.left, c.x);
    r.right = std::max(r.right, c.x);
    r.bottom = std::min(r.bottom, c.y);
    r.top = std::max(r.top, c.y);
  }
  return r;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
          std::min(a.top, b.top)};
}

bool isEmpty(const ScreenRect& r) {
  return r.left >= r.right || r.bottom >= r.top;
}

bool contains(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
         outer.top >= inner.top;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return !isEmpty(intersection(a, b));
}

// An upright (or mirrored) quad: its corners make a rectangle along the screen's axes.
bool isUpright(const DrawQuad& quad) {
  const Vec2* c = quad.corners;
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

// The part of the quad's rectangle it paints with full alpha, or nothing; decodes its picture
// to find out. A picture hides the middle its decoder found opaque, less a texel wherever that
// edge lies inside the picture: a magnified picture's filtered texels blend across it.
std::optional<ScreenRect> opaquePart(const DrawQuad& quad) {
  if (quad.fillAmount < 1 || quad.color.a < 1 || !isUpright(quad)) return std::nullopt;
  const Vec2* c = quad.corners;
  if (!quad.sprite) return boundsOf(quad.corners);
  const auto& pixels = quad.sprite->texture();
  if (!pixels) return std::nullopt;
  if (pixels->opaque) return boundsOf(quad.corners);
  if (pixels->opaqueInterior.width <= 0) return std::nullopt;
  const Sprite::Region& in = pixels->opaqueInterior;
  const Sprite::Region& region = quad.sprite->region();
  const auto inset = [](int edge, int textureEdge, int by) {
    return float(edge) + (edge == textureEdge ? 0.f : float(by));
  };
  // Texels of the texture, rows from the top.
  const float left = std::max(float(region.x), inset(in.x, 0, 1));
  const float right =
      std::min(float(region.x + region.width), inset(in.x + in.width, pixels->width, -1));
  const float top = std::max(float(region.y), inset(in.y, 0, 1));
  const float bottom =
      std::min(float(region.y + region.height), inset(in.y + in.height, pixels->height, -1));
  if (left >= right || top >= bottom || region.width <= 0 || region.height <= 0)
    return std::nullopt;
  // Shares of the sprite across from its left edge and up from its bottom edge.
  const float u0 = (left - float(region.x)) / float(region.width);
  const float u1 = (right - float(region.x)) / float(region.width);
  const float v0 = (float(region.y + region.height) - bottom) / float(region.height);
  const float v1 = (float(region.y + region.height) - top) / float(region.height);
  const float x0 = lerp(c[0].x, c[1].x, u0), x1 = lerp(c[0].x, c[1].x, u1);
  const float y0 = lerp(c[0].y, c[3].y, v0), y1 = lerp(c[0].y, c[3].y, v1);
  return ScreenRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Adds to `out` the parts of `r` outside `cut`: at most four rectangles.
void subtract(const ScreenRect& r, const ScreenRect& cut, std::vector<ScreenRect>& out) {
  const ScreenRect middle = intersection(r, cut);
  if (isEmpty(middle)) {
    out.push_back(r);
    return;
  }
  const ScreenRect parts[] = {
      {r.left, r.bottom, r.right, middle.bottom},
      {r.left, middle.top, r.right, r.top},
      {r.left, middle.bottom, middle.left, middle.top},
      {middle.right, middle.bottom, r.right, middle.top},
  };
  for (const ScreenRect& p : parts) {
    if (!isEmpty(p)) out.push_back(p);
  }
}

// Joins rectangles that share a whole edge (the slivers beside a stack of bands), so that
// what shows takes as few pieces as it can.
void joinNeighbours(std::vector<ScreenRect>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        ScreenRect& a = rects[i];
        const ScreenRect& b = rects[j];
        if (a.left == b.left && a.right == b.right && (a.top == b.bottom || b.top == a.bottom)) {
          a = {a.left, std::min(a.bottom, b.bottom), a.right, std::max(a.top, b.top)};
          joined = true;
        } else if (a.bottom == b.bottom && a.top == b.top &&
                   (a.right == b.left || b.right == a.left)) {
          a = {std::min(a.left, b.left), a.bottom, std::max(a.right, b.right), a.top};
          joined = true;
        }
        if (joined) rects.erase(rects.begin() + std::ptrdiff_t(j));
      }
    }
  }
}

// The rectangle `a` and `b` make together, when they make one: side by side or overlapping
// along an edge they share (the bands of a picture, one above the other).
std::optional<ScreenRect> unionIfRectangle(const ScreenRect& a, const ScreenRect& b) {
  if (a.left == b.left && a.right == b.right && a.bottom <= b.top && b.bottom <= a.top) {
    return ScreenRect{a.left, std::min(a.bottom, b.bottom), a.right, std::max(a.top, b.top)};
  }
  if (a.bottom == b.bottom && a.top == b.top && a.left <= b.right && b.left <= a.right) {
    return ScreenRect{std::min(a.left, b.left), a.bottom, std::max(a.right, b.right), a.top};
  }
  return std::nullopt;
}

}  // namespace

void ShownParts::addOccluder(ScreenRect occluder) {
  // What hides what lies further back is the occluders' union: one made a rectangle with
  // another, or holding another, takes its place, so a stack of bands counts as one occluder
  // and costs one test.
  for (std::size_t i = 0; i < occluders_.size();) {
    if (contains(occluder, occluders_[i])) {
      occluders_.erase(occluders_.begin() + std::ptrdiff_t(i));
    } else if (auto joined = unionIfRectangle(occluders_[i], occluder)) {
      occluder = *joined;
      occluders_.erase(occluders_.begin() + std::ptrdiff_t(i));
      i = 0;
    } else {
      ++i;
    }
  }
  occluders_.push_back(occluder);
}

void ShownParts::find(const DrawList& list, Vec2 screen) {
  const std::size_t count = list.items.size();
  items_.assign(count, Item{});
  pieces_.clear();
  occluders_.clear();
  first_ = 0;
  const ScreenRect wholeScreen{0, 0, screen.x, screen.y};
  const float minOccluderArea = kMinOccluderShare * wholeScreen.area();
  for (std::size_t i = count; i-- > 0;) {
    const DrawItem& drawn = list.items[i];
    if (drawn.kind != DrawItem::Kind::Quad) continue;
    Item& item = items_[i];
    const ScreenRect bounds = intersection(boundsOf(drawn.quad.corners), wholeScreen);
    const auto over = [&](const ScreenRect& o) { return contains(o, bounds); };
    if (isEmpty(bounds) || std::any_of(occluders_.begin(), occluders_.end(), over)) {
      item.hidden = true;
      continue;
    }
    const auto touching = [&](const ScreenRect& o) { return overlaps(o, bounds); };
    if (std::any_of(occluders_.begin(), occluders_.end(), touching)) {
      cutAroundOccluders(bounds, item);
      if (item.hidden) continue;
    }
    if (occluders_.size() == kMaxOccluders || bounds.area() < minOccluderArea) continue;
    const auto opaque = opaquePart(drawn.quad);
    if (!opaque) continue;
    const ScreenRect occluder = intersection(*opaque, wholeScreen);
    if (isEmpty(occluder) || occluder.area() < minOccluderArea) continue;
    if (occluder == wholeScreen) {
      first_ = i;
      for (std::size_t j = 0; j < i; ++j) items_[j].hidden = true;
      return;
    }
    addOccluder(occluder);
  }
}

void ShownParts::cutAroundOccluders(const ScreenRect& bounds, Item& item) {
  shownRects_.assign(1, bounds);
  for (const ScreenRect& occluder : occluders_) {
    nextRects_.clear();
    for (const ScreenRect& r : shownRects_) subtract(r, occluder, nextRects_);
    joinNeighbours(nextRects_);
    if (nextRects_.size() > kMaxPieces) return;
    shownRects_.swap(nextRects_);
  }
  // Occluders side by side can hide together what none of them hides alone.
  if (shownRects_.empty()) {
    item.hidden = true;
    return;
  }
  float shown = 0;
  for (const ScreenRect& r : shownRects_) shown += r.area();
  if (shown > kMaxPieceShare * bounds.area()) return;
  item.firstPiece = static_cast<std::uint32_t>(pieces_.size());
  item.pieceCount = static_cast<std::uint32_t>(shownRects_.size());
  pieces_.insert(pieces_.end(), shownRects_.begin(), shownRects_.end());
}

}  // namespace engine
