/*
 * Draws the marks and symbols as layers painted back to front, so the order of the fillShape calls
 * decides what covers what. Shapes are signed distances, negative inside: subtracting a number
 * grows a shape by that many pixels, std::min joins two shapes and std::max keeps their overlap.
 * The simple marks share drawMark, while the star, face and lock stack their own outlines,
 * gradients and gloss.
 */
#include "ui_art.h"

#include <algorithm>

namespace artgen {

namespace {

// A mark drawn over pictures: a soft shadow and a white border keep it readable on any
// colour beneath.
template <typename Shape>
void drawMark(Image& image, Shape&& shape, Color colour, float border) {
  // Sampling 3 pixels higher moves the shadow 3 pixels down. It is grown by the border too, so it
  // matches the white silhouette above it.
  fillShape(
      image,
      [&](Vec2 p) {
        return shape(Vec2{p.x, p.y - 3}) - border;
      },
      solid(palette::kShadow), 4);
  fillShape(
      image, [&](Vec2 p) { return shape(p) - border; }, solid(palette::kOutlineWhite));
  fillShape(image, shape, solid(colour));
}

}  // namespace

Image drawRightMark() {
  Image image(200, 200);
  drawMark(
      image,
      [](Vec2 p) {
        return ring(circle(p, {100, 99}, 80), 9);
      },
      palette::kFoundGreen, 4);
  return image;
}

Image drawWrongMark() {
  Image image(200, 200);
  drawMark(
      image,
      [](Vec2 p) {
        // Joining the strokes before drawMark adds the border keeps white lines out of the
        // crossing.
        return std::min(capsule(p, {44, 42}, {156, 154}, 14), capsule(p, {156, 42}, {44, 154}, 14));
      },
      palette::kMarkRed, 4);
  return image;
}

Image drawFoundMark() {
  Image image(160, 160);
  drawMark(
      image,
      [](Vec2 p) {
        return ring(circle(p, {80, 79}, 66), 7);
      },
      palette::kFoundGreen, 3);
  return image;
}

Image drawHeart() {
  Image image(128, 128);
  // Two round strokes leaning together from the lobes down to the point.
  drawMark(
      image,
      [](Vec2 p) {
        // The strokes mirror each other about x = 64. Their lowest point is 92 + 25 = 117; the
        // border takes it to 121 and the shadow's shift to 124, inside the 128-pixel picture.
        return std::min(capsule(p, {42, 44}, {64, 92}, 25), capsule(p, {86, 44}, {64, 92}, 25));
      },
      palette::kMarkRed, 4);
  return image;
}

Image drawStar(int size) {
  Image image(size, size);
  // Drawn on a 256-pixel grid, scaled to `size`.
  const float k = static_cast<float>(size) / 256;
  const Vec2 centre{128 * k, 138 * k};
  // Growing by 10 * k rounds the tips. At size 128, k is 0.5, so the centre is (64, 69) and the
  // outer radius 52 before rounding.
  auto shape = [&](Vec2 p) { return star(p, centre, 104 * k, 46 * k) - 10 * k; };  // rounded
  fillShape(
      image,
      [&](Vec2 p) {
        return shape(Vec2{p.x, p.y - 5 * k}) - 8 * k;
      },
      solid(palette::kShadow), 5 * k);
  fillShape(
      image, [&](Vec2 p) { return shape(p) - 8 * k; }, solid(hex(0xC8620A)));
  fillShape(image, shape, verticalGradient(hex(0xFFEA6A), hex(0xFFA417), 30 * k, 240 * k));
  // The sheen is the star inset by 14 * k and cut off below y = 132 * k, which keeps it away from
  // the rim and the lower points.
  drawGloss(
      image, [&](Vec2 p) { return std::max(shape(p) + 14 * k, p.y - 132 * k); }, 40 * k, 132 * k,
      0.6f);
  return image;
}

Image drawSadFace() {
  Image image(256, 256);
  const Vec2 centre{128, 126};
  const Color ink = hex(0x1F2B57);
  fillShape(
      image,
      [&](Vec2 p) {
        return circle(p, centre + Vec2{0, 5}, 116);
      },
      solid(palette::kShadow), 5);
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 116); }, solid(hex(0x2C57A8)));
  fillShape(
      image, [&](Vec2 p) { return circle(p, centre, 109); },
      verticalGradient(hex(0xB4DCFF), hex(0x5C9AF0), 20, 236));
  drawGloss(
      image,
      [](Vec2 p) {
        return ellipse(p, {128, 62}, 70, 36);
      },
      26, 98, 0.45f);

  for (float side : {-1.f, 1.f}) {
    const float eyeX = 128 + side * 40;
    fillShape(
        image,
        [&](Vec2 p) {
          return ellipse(p, {eyeX, 116}, 13, 18);
        },
        solid(ink));
    fillShape(
        image,
        [&](Vec2 p) {
          return circle(p, {eyeX + 4, 109}, 5);
        },
        solid(hex(0xFFFFFF)));
    // Brows rise towards the middle of the face: the look of sadness.
    fillShape(
        image,
        [&](Vec2 p) {
          return capsule(p, {128 + side * 66, 86}, {128 + side * 26, 72}, 5);
        },
        solid(ink));
  }
  // The mouth: a frown.
  fillShape(
      image,
      [](Vec2 p) {
        return arc(p, {128, 214}, 44, 0.75f, 6.5f);
      },
      solid(ink));
  // A tear below the left eye.
  auto tear = [](Vec2 p) {
    return smoothUnion(circle(p, {86, 160}, 12), capsule(p, {86, 140}, {86, 150}, 2), 10);
  };
  fillShape(
      image, [&](Vec2 p) { return tear(p) - 3; }, solid(hex(0xFFFFFF)));
  // The gradient follows the tear's own extent: the stem's top is 140 - 2 = 138 and the drop's
  // bottom 160 + 12 = 172.
  fillShape(image, tear, verticalGradient(hex(0xDDF6FF), hex(0x59C6F5), 138, 172));
  return image;
}

Image drawLock() {
  Image image(128, 128);
  const Color metalEdge = hex(0x5B6372);
  // Cutting the ring at y = 62 leaves an arch. The body starts at y = 54 and is painted later, so
  // it hides the cut ends.
  auto shackle = [](Vec2 p) { return std::max(ring(circle(p, {64, 52}, 28), 8), p.y - 62); };
  fillShape(
      image, [&](Vec2 p) { return shackle(p) - 3; }, solid(metalEdge));
  fillShape(image, shackle, verticalGradient(hex(0xE4E9F0), hex(0x98A2B3), 16, 62));

  const Box body{20, 54, 108, 120};
  auto bodyShape = [&](Vec2 p) { return roundedBox(p, body, 16); };
  fillShape(
      image, [&](Vec2 p) { return bodyShape(p) - 3; }, solid(hex(0x9C5A08)));
  fillShape(image, bodyShape, verticalGradient(hex(0xFFDC62), hex(0xF29B12), body.y0, body.y1));
  drawGloss(
      image,
      [&](Vec2 p) {
        return roundedBox(p, {28, 60, 100, 80}, 10);
      },
      60, 80, 0.5f);
  fillShape(
      image,
      [](Vec2 p) {
        return std::min(circle(p, {64, 84}, 9), capsule(p, {64, 86}, {64, 104}, 4.5f));
      },
      solid(hex(0x5A3306)));
  return image;
}

}  // namespace artgen
