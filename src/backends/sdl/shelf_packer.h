#pragma once
// Places rectangles on a page (one atlas texture) in shelves: rows as tall as the rectangle
// that opened them, filled from the left. Pictures come and go, so space is given back: a
// freed rectangle's span returns to its shelf (joined with the free spans beside it), a shelf
// left empty joins the empty shelves next to it (and is cut down again to the height of the
// next rectangle it takes), empty shelves at the end give their height back to the page, and
// a page with nothing left starts over. Each rectangle keeps a border of `padding` pixels that
// nothing else is placed on, so a filtered sample at its edge never reaches a neighbour. Knows
// nothing of textures: it only does the arithmetic.

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::sdl {

// A placed rectangle's own pixels, inside its border.
struct PageRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int padding);

  // A place for a `width` x `height` rectangle, or nothing when the page has no room for it.
  std::optional<PageRect> place(int width, int height);
  // Gives a rectangle that `place` returned back to the page.
  void release(const PageRect& rect);
  // Whether a rectangle this big could be placed on an empty page.
  bool fitsEmptyPage(int width, int height) const;

  bool empty() const { return placed_ == 0; }
  // The pixels the placed rectangles hold, their borders included.
  std::int64_t usedArea() const { return usedArea_; }
  std::int64_t area() const { return std::int64_t(width_) * height_; }

 private:
  struct Span {
    int x = 0, width = 0;
  };
  struct Shelf {
    int y = 0, height = 0;
    int used = 0;            // width taken by rectangles
    std::vector<Span> free;  // sorted by x, never touching each other
  };

  static bool takeSpan(Shelf& shelf, int width, int& x);
  void joinEmptyShelves(std::size_t index);

  int width_, height_, padding_;
  std::vector<Shelf> shelves_;  // from the page's top down, covering [0, top_)
  int top_ = 0;
  int placed_ = 0;
  std::int64_t usedArea_ = 0;
};

}  // namespace engine::sdl
