// Packing pictures onto atlas pages: what fits, its border, what is given back and reused.

#include "backends/sdl/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::sdl::PageRect;
using engine::sdl::ShelfPacker;

constexpr int kPage = 64, kPadding = 1;

// Whether two rectangles' borders stay apart and every one lies, border and all, on the page.
void expectApartAndOnThePage(const std::vector<PageRect>& rects) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PageRect& a = rects[i];
    EXPECT_GE(a.x, kPadding);
    EXPECT_GE(a.y, kPadding);
    EXPECT_LE(a.x + a.width + kPadding, kPage);
    EXPECT_LE(a.y + a.height + kPadding, kPage);
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const PageRect& b = rects[j];
      const bool apart =
          a.x + a.width + 2 * kPadding <= b.x || b.x + b.width + 2 * kPadding <= a.x ||
          a.y + a.height + 2 * kPadding <= b.y || b.y + b.height + 2 * kPadding <= a.y;
      EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " touch";
    }
  }
}

// Places rectangles of one size until the page is full.
std::vector<PageRect> fill(ShelfPacker& packer, int width, int height) {
  std::vector<PageRect> placed;
  while (auto rect = packer.place(width, height)) placed.push_back(*rect);
  return placed;
}

TEST(ShelfPacker, WhatFitsAndWhatDoesNot) {
  struct Case {
    const char* what;
    int width, height;
    bool fits;
  };
  const Case cases[] = {
      {"a label", 30, 10, true},
      {"the whole page but its border", kPage - 2 * kPadding, kPage - 2 * kPadding, true},
      {"a pixel too wide for its border", kPage - 1, 10, false},
      {"a pixel too tall for its border", 10, kPage - 1, false},
      {"no width", 0, 10, false},
      {"no height", 10, 0, false},
  };
  for (const auto& c : cases) {
    ShelfPacker packer(kPage, kPage, kPadding);
    EXPECT_EQ(packer.fitsEmptyPage(c.width, c.height), c.fits) << c.what;
    const auto rect = packer.place(c.width, c.height);
    ASSERT_EQ(rect.has_value(), c.fits) << c.what;
    if (rect) {
      EXPECT_EQ(rect->width, c.width) << c.what;
      EXPECT_EQ(rect->height, c.height) << c.what;
      expectApartAndOnThePage({*rect});
    }
  }
}

TEST(ShelfPacker, RectanglesOfMixedSizesKeepTheirBordersApartUntilThePageIsFull) {
  ShelfPacker packer(kPage, kPage, kPadding);
  std::vector<PageRect> placed;
  const int sizes[][2] = {{20, 8}, {7, 8}, {30, 12}, {5, 5}, {40, 8}, {12, 11}, {3, 20}};
  for (int round = 0; round < 20; ++round) {
    for (const auto& s : sizes) {
      if (auto rect = packer.place(s[0], s[1])) placed.push_back(*rect);
    }
  }
  expectApartAndOnThePage(placed);
  EXPECT_GT(placed.size(), 12u);
  EXPECT_GT(packer.usedArea() * 10, packer.area() * 6) << "a full page is mostly used";
  EXPECT_FALSE(packer.place(40, 8).has_value());
}

TEST(ShelfPacker, AFreedPlaceIsReusedAndAnEmptiedPageStartsOver) {
  ShelfPacker packer(kPage, kPage, kPadding);
  auto placed = fill(packer, 14, 6);  // 4 across, 8 shelves down
  ASSERT_EQ(placed.size(), 32u);
  EXPECT_FALSE(packer.place(14, 6).has_value());

  packer.release(placed[9]);
  const auto again = packer.place(14, 6);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, placed[9]);

  // Two neighbours given back join: a rectangle as wide as both fits there.
  packer.release(placed[13]);
  packer.release(placed[14]);
  const auto wide = packer.place(30, 6);
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->x, placed[13].x);

  for (const auto& rect : placed) {
    if (rect == placed[13] || rect == placed[14]) continue;
    packer.release(rect);
  }
  packer.release(*wide);
  EXPECT_TRUE(packer.empty());
  EXPECT_EQ(packer.usedArea(), 0);
  EXPECT_TRUE(packer.place(kPage - 2 * kPadding, kPage - 2 * kPadding).has_value())
      << "an emptied page holds a page-sized rectangle again";
}

TEST(ShelfPacker, EmptiedShelvesJoinForTallerRectanglesAndGiveBackTheirHeight) {
  ShelfPacker packer(kPage, kPage, kPadding);
  auto rows = fill(packer, kPage - 2 * kPadding, 6);  // one per shelf of 8 pixels: 8 shelves
  ASSERT_EQ(rows.size(), 8u);
  // The second, third and fourth shelves empty: together they hold a rectangle 22 pixels tall.
  for (int i : {1, 2, 3}) packer.release(rows[std::size_t(i)]);
  const auto tall = packer.place(10, 22);
  ASSERT_TRUE(tall.has_value());
  EXPECT_EQ(tall->y, rows[1].y);
  // The last shelves empty: their height goes back to the page, for any height.
  for (int i : {5, 6, 7}) packer.release(rows[std::size_t(i)]);
  const auto other = packer.place(kPage - 2 * kPadding, 22);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->y, rows[5].y);
}

TEST(ShelfPacker, ShortRectanglesDoNotFillTallShelvesInUse) {
  ShelfPacker packer(kPage, kPage, kPadding);
  const auto paragraph = packer.place(20, 30);
  const auto label = packer.place(20, 6);
  ASSERT_TRUE(paragraph && label);
  EXPECT_NE(label->y, paragraph->y) << "a label opens a shelf of its own height";
  const auto sameHeight = packer.place(20, 29);
  ASSERT_TRUE(sameHeight.has_value());
  EXPECT_EQ(sameHeight->y, paragraph->y) << "a nearly as tall rectangle shares the shelf";
}

}  // namespace
