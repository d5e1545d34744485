#include "ui_art.h"

#include <algorithm>

namespace artgen {

namespace {

// Darkens a colour towards a deep shade of itself, for outlines.
Color deeper(Color c) {
  return mix(c, hex(0x1A1030), 0.35f);
}

// A raised surface with a dark outline round its whole silhouette (the face and the edge
// showing below it), as casual games draw their buttons.
template <typename Shape>
void drawOutlinedCandy(Image& image, Shape&& face, float top, float bottom, float depth,
                       float outline, const Candy& candy) {
  auto silhouette = [&](Vec2 p) { return std::min(face(p), face(Vec2{p.x, p.y - depth})); };
  fillShape(
      image, [&](Vec2 p) { return silhouette(p) - outline; }, solid(deeper(candy.edge)));
  drawCandy(image, face, top, bottom, depth, candy);
}

}  // namespace

Image drawButton(const Candy& colours) {
  Image image(480, 150);
  const Box face{6, 4, 474, 132};
  const float radius = 46, depth = 12;
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, face.moved(0, depth + 2), radius); },
      solid(palette::kShadow), 3);
  drawOutlinedCandy(
      image, [&](Vec2 p) { return roundedBox(p, face, radius); }, face.y0, face.y1, depth, 3,
      colours);
  const Box sheen{24, 12, 456, 66};
  drawGloss(
      image, [&](Vec2 p) { return roundedBox(p, sheen, 27); }, sheen.y0, sheen.y1);
  return image;
}

Image drawLevelButton() {
  Image image(160, 160);
  const Vec2 centre{80, 72};
  const float radius = 68, depth = 10;
  fillShape(
      image,
      [&](Vec2 p) {
        return circle(p, centre + Vec2{0, depth + 2}, radius);
      },
      solid(palette::kShadow), 3);
  drawOutlinedCandy(
      image, [&](Vec2 p) { return circle(p, centre, radius); }, centre.y - radius,
      centre.y + radius, depth, 3, palette::kOrange);
  drawGloss(
      image,
      [&](Vec2 p) {
        return ellipse(p, {80, 42}, 46, 24);
      },
      18, 66);
  return image;
}

}  // namespace artgen
