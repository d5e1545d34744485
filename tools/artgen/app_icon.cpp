#include "app_icon.h"

#include "shapes.h"
#include "ui_art.h"
#include "ui_style.h"

#include <algorithm>

namespace artgen {

namespace {

constexpr int kMaster = 512;

// The main menu's sky, from `top` to `bottom`.
auto menuSky(float top, float bottom) {
  return [=](Vec2 p) {
    const float t = (p.y - top) / (bottom - top);
    return t < 0.5f ? mix(palette::kMenuSkyTop, palette::kMenuSkyMiddle, t * 2)
                    : mix(palette::kMenuSkyMiddle, palette::kMenuSkyBottom, t * 2 - 1);
  };
}

}  // namespace

Image drawAppIcon() {
  Image image(kMaster, kMaster);
  const Box tile{24, 24, kMaster - 24.f, kMaster - 24.f};
  auto square = [&](Vec2 p) { return roundedBox(p, tile, 104); };
  fillShape(
      image,
      [&](Vec2 p) {
        return square(Vec2{p.x, p.y - 8});
      },
      solid(palette::kShadow), 8);
  fillShape(image, square, menuSky(tile.y0, tile.y1));
  drawGloss(
      image, [&](Vec2 p) { return std::max(square(p) + 18, p.y - 200); }, 40, 200, 0.3f);
  // The star fills most of the tile; at the smallest sizes its outline still reads.
  const Image star = drawStar(420);
  drawImage(image, star, (kMaster - star.width()) / 2, (kMaster - star.height()) / 2 - 6);
  return image;
}

}  // namespace artgen
