#include "countdown_art.h"

#include "ui_style.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// The colours rise in urgency as the clock runs out: 3 green, 2 orange, 1 red.
const Candy& badgeColours(int digit) {
  switch (digit) {
    case 3:
      return palette::kGreen;
    case 2:
      return palette::kOrange;
    default:
      return palette::kRed;
  }
}

}  // namespace

Image drawCountdownDigit(const OutlineFont& font, int digit) {
  Image image(256, 256);
  const Vec2 centre{128, 124};
  const Candy& colours = badgeColours(digit);

  // The badge: a pale disc in a ring of the digit's colour, with a sheen on top.
  fillShape(
      image,
      [&](Vec2 p) {
        return circle(p, centre + Vec2{0, 6}, 118);
      },
      solid(palette::kShadow), 5);
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 118); }, solid(hex(0xFFFFFF)));
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 111); },
      verticalGradient(colours.light, colours.edge, centre.y - 111, centre.y + 111));
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 96); },
      verticalGradient(hex(0xFFFFFF), mix(hex(0xFFFFFF), colours.light, 0.45f), centre.y - 96,
                       centre.y + 96));

  // The digit in the badge's colour, made heavier than the font's bold, outlined white and
  // then dark so that it reads on any picture, centred on its ink.
  const char32_t ch = static_cast<char32_t>(U'0' + digit);
  const GlyphMask fill = font.grownGlyph(ch, 3);
  const GlyphMask whiteEdge = font.grownGlyph(ch, 8);
  const GlyphMask darkEdge = font.grownGlyph(ch, 13);
  const Box ink = fill.boxAt({0, 0});
  const Vec2 pen{std::round(centre.x - (ink.x0 + ink.x1) / 2),
                 std::round(centre.y + 2 - (ink.y0 + ink.y1) / 2)};
  paintMask(image, darkEdge, pen + Vec2{0, 6}, solid(hex(0x1A1030, 0.3f)));
  paintMask(image, darkEdge, pen, solid(mix(colours.edge, hex(0x1A1030), 0.45f)));
  paintMask(image, whiteEdge, pen, solid(hex(0xFFFFFF)));
  const Box placed = fill.boxAt(pen);
  paintMask(image, fill, pen, verticalGradient(colours.light, colours.dark, placed.y0, placed.y1));
  drawGloss(
      image,
      [&](Vec2 p) {
        return ellipse(p, {128, 56}, 74, 30);
      },
      26, 86, 0.45f);
  return image;
}

void addCountdownPictures(PictureList& list, const OutlineFont& font) {
  for (int digit = 3; digit >= 1; --digit) {
    list.push_back({"Zelvane/10.9 第三 主界面/倒计时" + std::to_string(digit),
                    [&font, digit] { return drawCountdownDigit(font, digit); }});
  }
}

}  // namespace artgen
