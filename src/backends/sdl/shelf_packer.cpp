#include "backends/sdl/shelf_packer.h"

#include <algorithm>
#include <iterator>

namespace engine::sdl {

namespace {

// A rectangle goes on a shelf that is taller than it by at most this share (plus a couple of
// pixels), so short labels do not fill the rows opened by tall paragraphs; an empty shelf
// takes anything that fits.
constexpr int kSpareShareDivisor = 4;
constexpr int kSparePixels = 2;

}  // namespace

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(std::max(0, padding)) {}

bool ShelfPacker::fitsEmptyPage(int width, int height) const {
  return width > 0 && height > 0 && width + 2 * padding_ <= width_ &&
         height + 2 * padding_ <= height_;
}

bool ShelfPacker::takeSpan(Shelf& shelf, int width, int& x) {
  for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
    if (span->width < width) continue;
    x = span->x;
    span->x += width;
    span->width -= width;
    if (span->width == 0) shelf.free.erase(span);
    shelf.used += width;
    return true;
  }
  return false;
}

std::optional<PageRect> ShelfPacker::place(int width, int height) {
  if (!fitsEmptyPage(width, height)) return std::nullopt;
  const int w = width + 2 * padding_, h = height + 2 * padding_;
  const int spare = h / kSpareShareDivisor + kSparePixels;
  // The shelf wasting the least height; an empty one only when no shelf in use fits.
  Shelf* best = nullptr;
  auto score = [&](const Shelf& s) { return (s.used == 0 ? height_ : 0) + s.height - h; };
  for (auto& shelf : shelves_) {
    if (shelf.height < h || (shelf.used > 0 && shelf.height > h + spare)) continue;
    const bool roomy = std::any_of(shelf.free.begin(), shelf.free.end(),
                                   [&](const Span& s) { return s.width >= w; });
    if (roomy && (!best || score(shelf) < score(*best))) best = &shelf;
  }
  if (!best && top_ + h <= height_) {
    shelves_.push_back({top_, h, 0, {{0, width_}}});
    top_ += h;
    best = &shelves_.back();
  }
  if (!best) return std::nullopt;
  if (best->used == 0 && best->height > h + spare) {
    // An empty shelf much taller than the rectangle keeps only what it needs; the rest stays
    // an empty shelf below it.
    const auto at = shelves_.begin() + (best - shelves_.data());
    const Shelf rest{best->y + h, best->height - h, 0, {{0, width_}}};
    best->height = h;
    best = &*std::prev(shelves_.insert(std::next(at), rest));
  }
  int x = 0;
  if (!takeSpan(*best, w, x)) return std::nullopt;
  ++placed_;
  usedArea_ += std::int64_t(w) * best->height;
  return PageRect{x + padding_, best->y + padding_, width, height};
}

void ShelfPacker::release(const PageRect& rect) {
  const int x = rect.x - padding_, y = rect.y - padding_, w = rect.width + 2 * padding_;
  auto it =
      std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == y; });
  if (it == shelves_.end()) return;
  Shelf& shelf = *it;
  auto next = std::lower_bound(shelf.free.begin(), shelf.free.end(), x,
                               [](const Span& s, int at) { return s.x < at; });
  next = shelf.free.insert(next, {x, w});
  if (auto after = std::next(next);
      after != shelf.free.end() && next->x + next->width == after->x) {
    next->width += after->width;
    shelf.free.erase(after);
  }
  if (next != shelf.free.begin()) {
    auto before = std::prev(next);
    if (before->x + before->width == next->x) {
      before->width += next->width;
      shelf.free.erase(next);
    }
  }
  shelf.used -= w;
  --placed_;
  usedArea_ -= std::int64_t(w) * shelf.height;
  if (placed_ == 0) {
    shelves_.clear();
    top_ = 0;
    return;
  }
  if (shelf.used == 0) joinEmptyShelves(static_cast<std::size_t>(it - shelves_.begin()));
}

void ShelfPacker::joinEmptyShelves(std::size_t index) {
  auto isEmpty = [&](std::size_t i) { return shelves_[i].used == 0; };
  std::size_t first = index, last = index;
  while (first > 0 && isEmpty(first - 1)) --first;
  while (last + 1 < shelves_.size() && isEmpty(last + 1)) ++last;
  if (last + 1 == shelves_.size()) {
    // The empty shelves at the bottom of the stack give their height back to the page.
    top_ = shelves_[first].y;
    shelves_.erase(shelves_.begin() + std::ptrdiff_t(first), shelves_.end());
    return;
  }
  Shelf& joined = shelves_[first];
  joined.height = shelves_[last].y + shelves_[last].height - joined.y;
  joined.free = {{0, width_}};
  shelves_.erase(shelves_.begin() + std::ptrdiff_t(first) + 1,
                 shelves_.begin() + std::ptrdiff_t(last) + 1);
}

}  // namespace engine::sdl
