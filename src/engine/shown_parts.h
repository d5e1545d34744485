#pragma once
// What of a frame's items shows on the design screen, worked out from the back of the list to
// the front: an upright, whole, untranslucent quad of a plain colour or of a picture hides
// what lies wholly beneath the part of it it paints opaque (an occluder: the whole quad for an
// opaque picture, the opaque middle its decoder found for one with rounded or soft edges), so
// a backend never decodes, uploads or draws that (the game's screens under a full-screen menu,
// a board under its cover, a bar under another at the same place); a quad that shows only
// around the occluders over it (a full-screen background under a panel) is drawn clipped to
// the few rectangles where it shows, so no pixel is filled twice for nothing.
//
// Only large occluders count (a share of the screen of at least kMinOccluderShare, at most
// kMaxOccluders of them, the frontmost first): small ones save little fill and each one costs
// every item beneath it a test. Occluders that together make a rectangle (a picture's bands,
// one above the other) count as that rectangle, and one holding others replaces them. Only
// the pictures of quads large enough to be occluders are decoded to find out what of them is
// opaque, and those are drawn anyway. Texts are hidden only by an occluder over the whole
// screen: their letters may reach past their boxes.

#include "engine/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A rectangle of the design screen (y up).
struct ScreenRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float area() const { return (right - left) * (top - bottom); }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class ShownParts {
 public:
  // A picture's bands, a panel, a card: a fiftieth of the screen and more.
  static constexpr float kMinOccluderShare = 1.0f / 64;
  static constexpr std::size_t kMaxOccluders = 16;
  // A quad showing in more pieces than this is drawn whole (a background around two
  // pictures and the bar above them shows in ten).
  static constexpr std::size_t kMaxPieces = 16;
  // A quad is drawn in pieces only when they cover at most this share of it: clipping costs
  // a draw call per piece.
  static constexpr float kMaxPieceShare = 0.75f;

  // Works `list` out for a design screen of `screen` pixels; the buffers are kept from frame
  // to frame.
  void find(const DrawList& list, Vec2 screen);

  // Every item before this one is hidden (the last occluder over the whole screen, or 0).
  std::size_t firstShown() const { return first_; }
  bool hidden(std::size_t item) const { return items_[item].hidden; }
  // Where the item shows when only part of it does: drawn clipped to each rectangle in turn.
  // Empty when it is drawn whole (or hidden).
  std::span<const ScreenRect> pieces(std::size_t item) const {
    const Item& i = items_[item];
    return {pieces_.data() + i.firstPiece, i.pieceCount};
  }

 private:
  struct Item {
    std::uint32_t firstPiece = 0, pieceCount = 0;
    bool hidden = false;
  };
  // Cuts the item into the parts of its bounds no occluder covers, or marks it hidden when
  // none is left; leaves it whole when that would take too many pieces or save too little.
  void cutAroundOccluders(const ScreenRect& bounds, Item& item);
  void addOccluder(ScreenRect occluder);

  std::vector<Item> items_;
  std::vector<ScreenRect> pieces_;
  std::vector<ScreenRect> occluders_;
  std::vector<ScreenRect> shownRects_, nextRects_;
  std::size_t first_ = 0;
};

}  // namespace engine
