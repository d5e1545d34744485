/*
 * Paints the interface's surfaces (panel, tile, card, bar, cloud-shaped cover) into new images by
 * stacking filled shapes. A shape is a function that gives a signed distance in pixels, negative
 * inside, and each fill goes over the ones before it. The order of the calls is therefore the
 * order of the layers: shadow first, then border, face and details. The panel and both card sides
 * start from the same helper, and no state is kept between calls.
 */
#include "ui_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// The distance to the nearest line of a diagonal lattice (lines at 45 degrees both ways,
// `spacing` pixels apart), for the pattern on the card back.
float latticeLines(Vec2 p, float spacing, float halfWidth) {
  auto toLine = [spacing](float t) {
    // The second fmod brings negative t into 0..spacing too. With spacing 30, t = -5 becomes 25,
    // which is 10 from the line at 15.
    const float m = std::fmod(std::fmod(t, spacing) + spacing, spacing);
    return std::abs(m - spacing / 2);
  };
  // Dividing by the square root of two keeps u and v in pixels, so the spacing and line width hold
  // along the diagonals.
  const float u = (p.x + p.y) / std::numbers::sqrt2_v<float>;
  const float v = (p.x - p.y) / std::numbers::sqrt2_v<float>;
  return std::min(toLine(u), toLine(v)) - halfWidth;
}

// A light card-like surface: a soft shadow, a border and a face shaded slightly downwards.
void drawLightSurface(Image& image, Box box, float radius, Color border, float borderWidth,
                      Color top, Color bottom) {
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, box.moved(0, 3), radius); },
      solid(palette::kShadow), 3);
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, box, radius); }, solid(border));
  const Box face = box.inset(borderWidth);
  // The border is what this smaller face leaves uncovered; taking its width off the radius keeps
  // both corner curves concentric.
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face, radius - borderWidth); },
      verticalGradient(top, bottom, face.y0, face.y1));
}

}  // namespace

Image drawPanel() {
  Image image(512, 512);
  // Flat colours and a border of modest width keep the panel clean when it is stretched.
  drawLightSurface(image, {8, 6, 504, 500}, 52, hex(0xFFC46B), 10, palette::kCream, hex(0xFFF0D8));
  fillShape(
      image,
      [](Vec2 p) {
        return ring(roundedBox(p, {22, 20, 490, 486}, 40), 1.5f);
      },
      solid(hex(0xFFE2B0)));
  return image;
}

Image drawTile() {
  Image image(256, 256);
  const Box face{8, 6, 248, 240};
  // The lowest layer ends at 240 + 8 = 248, which leaves 8 rows of the image for its soft edge.
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face.moved(0, 8), 36); }, solid(palette::kShadow),
      3);
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face.moved(0, 6), 36); }, solid(hex(0xCCD6E4)));
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face, 36); }, solid(hex(0xDCE3EE)));
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face.inset(3), 33); },
      verticalGradient(hex(0xFFFFFF), hex(0xF2F6FB), face.y0, face.y1));
  return image;
}

Image drawCardFace() {
  Image image(240, 320);
  drawLightSurface(image, {6, 4, 234, 312}, 22, hex(0xE6D6B8), 3, hex(0xFFFFFF), hex(0xFFF6E6));
  return image;
}

Image drawCardBack() {
  Image image(240, 320);
  // With a border width of 0 the face covers the border colour completely. The white frame is the
  // 10 pixels between this box and `inner`.
  drawLightSurface(image, {6, 4, 234, 312}, 22, hex(0xFFFFFF), 0, hex(0xFFFFFF), hex(0xF3F0FF));
  const Box inner{16, 14, 224, 302};
  auto innerShape = [&](Vec2 p) { return roundedBox(p, inner, 14); };
  fillShape(image, innerShape, verticalGradient(hex(0x8A7CFF), hex(0x4A38D0), inner.y0, inner.y1));
  // The larger of two distances is the overlap of the shapes, so the lattice stops at the rounded
  // edge of `inner`.
  fillShape(
      image, [&](Vec2 p) { return std::max(innerShape(p), latticeLines(p, 30, 1.5f)); },
      solid(hex(0xFFFFFF, 0.2f)));
  const Vec2 centre = inner.centre();
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 50); }, solid(hex(0x3B2AAE)));
  fillShape(
      image, [&](Vec2 p) { return ring(circle(p, centre, 50), 3); }, solid(hex(0xFFFFFF, 0.85f)));
  fillShape(
      image,
      [&](Vec2 p) {
        return star(p, centre + Vec2{0, 3}, 34, 15) - 3;
      },
      verticalGradient(hex(0xFFF3A0), hex(0xFFC53A), centre.y - 36, centre.y + 36));
  fillShape(
      image, [&](Vec2 p) { return ring(roundedBox(p, inner, 14), 1.5f); },
      solid(hex(0x2E1F8F, 0.6f)));
  return image;
}

Image drawBarBack() {
  Image image(800, 48);
  const Box bar{2, 2, 798, 46};
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, bar, 22); }, solid(hex(0xFFFFFF, 0.85f)));
  // This inset gives 5, 5, 795, 43 with radius 19, the same shape as in drawBarFill. Change them
  // together, or the fill no longer fits its track.
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, bar.inset(3), 19); },
      verticalGradient(hex(0x3A2A6A, 0.75f), hex(0x5A4A8C, 0.6f), 5, 43));
  return image;
}

Image drawBarFill() {
  Image image(800, 48);
  const Box bar{5, 5, 795, 43};
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, bar, 19); },
      verticalGradient(hex(0x9CF274), hex(0x2DB24B), bar.y0, bar.y1));
  drawGloss(
      image,
      [](Vec2 p) {
        return roundedBox(p, {16, 10, 784, 22}, 6);
      },
      10, 22, 0.6f);
  return image;
}

Image drawCover() {
  Image image(400, 300);
  auto cloud = [](Vec2 p) {
    float d = circle(p, {200, 128}, 96);
    d = smoothUnion(d, circle(p, {112, 168}, 74), 24);
    d = smoothUnion(d, circle(p, {292, 164}, 78), 24);
    d = smoothUnion(d, circle(p, {164, 204}, 66), 24);
    d = smoothUnion(d, circle(p, {250, 208}, 68), 24);
    return d;
  };
  // Subtracting 4 grows the cloud by about 4 pixels, and sampling at y - 6 moves it 6 pixels down.
  fillShape(
      image,
      [&](Vec2 p) {
        return cloud(Vec2{p.x, p.y - 6}) - 4;
      },
      solid(palette::kShadow), 6);
  fillShape(
      image, [&](Vec2 p) { return cloud(p) - 4; }, solid(hex(0xA9BBD6)));
  fillShape(image, cloud, verticalGradient(hex(0xFFFFFF), hex(0xDCE6F4), 40, 276));
  drawGloss(
      image,
      [](Vec2 p) {
        return ellipse(p, {186, 88}, 60, 26);
      },
      62, 114, 0.7f);
  return image;
}

Image drawWhite() {
  Image image(8, 8);
  image.fill(hex(0xFFFFFF));
  return image;
}

}  // namespace artgen
