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

// A round raised badge of `candy`, 136 pixels across, standing on its shadow in a 160 x 160
// picture; its face is centred at kBadgeCentre.
constexpr Vec2 kBadgeCentre{80, 72};
Image drawRoundBadge(const Candy& candy) {
  Image image(160, 160);
  const float radius = 68, depth = 10;
  fillShape(
      image,
      [&](Vec2 p) {
        return circle(p, kBadgeCentre + Vec2{0, depth + 2}, radius);
      },
      solid(palette::kShadow), 3);
  drawOutlinedCandy(
      image, [&](Vec2 p) { return circle(p, kBadgeCentre, radius); }, kBadgeCentre.y - radius,
      kBadgeCentre.y + radius, depth, 3, candy);
  return image;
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
  Image image = drawRoundBadge(palette::kOrange);
  drawGloss(
      image,
      [&](Vec2 p) {
        return ellipse(p, {80, 42}, 46, 24);
      },
      18, 66);
  return image;
}

namespace {

// A round raised badge of `candy` with a white symbol on its face (distances in pixels, the
// face's centre at `centre`).
template <typename Symbol>
Image drawRoundIcon(const Candy& candy, Symbol&& symbol) {
  Image image = drawRoundBadge(candy);
  const Vec2 centre = kBadgeCentre;
  fillShape(
      image, [&](Vec2 p) { return symbol(p - centre) - 3; }, solid(deeper(candy.edge)));
  fillShape(
      image, [&](Vec2 p) { return symbol(p - centre); }, solid(palette::kOutlineWhite));
  drawGloss(
      image,
      [&](Vec2 p) {
        return ellipse(p, {80, 38}, 44, 20);
      },
      18, 58, 0.35f);
  return image;
}

}  // namespace

Image drawGearIcon() {
  return drawRoundIcon(palette::kBlue, [](Vec2 q) {
    const float angle = std::atan2(q.y, q.x);
    // Eight teeth with soft flanks round a disc, and the axle's hole in the middle.
    const float tooth = smoothstep(-0.25f, 0.25f, std::cos(8 * angle));
    const float wheel = length(q) - (33 + 11 * tooth);
    return std::max(wheel, -(length(q) - 13));
  });
}

Image drawPauseIcon() {
  return drawRoundIcon(palette::kOrange, [](Vec2 q) {
    return std::min(capsule(q, {-14, -22}, {-14, 22}, 9), capsule(q, {14, -22}, {14, 22}, 9));
  });
}

Image drawSwitch(bool on) {
  Image image(200, 110);
  const Box track{6, 10, 194, 98};
  const Candy& colours = on ? palette::kGreen : palette::kGrey;
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, track.moved(0, 4), 44); }, solid(palette::kShadow),
      3);
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, track, 44) - 3; }, solid(deeper(colours.edge)));
  fillShape(
      image, [&](Vec2 p) { return roundedBox(p, track, 44); },
      verticalGradient(colours.dark, colours.light, track.y0, track.y1));
  const Vec2 knob{on ? 150.f : 50.f, 54};
  fillShape(
      image,
      [&](Vec2 p) {
        return circle(p, knob + Vec2{0, 4}, 36);
      },
      solid(palette::kShadow), 3);
  fillShape(
      image, [&](Vec2 p) { return circle(p, knob, 36); },
      verticalGradient(hex(0xFFFFFF), hex(0xE3E7EE), knob.y - 36, knob.y + 36));
  return image;
}

}  // namespace artgen
