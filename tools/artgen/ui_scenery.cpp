#include "random.h"
#include "ui_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace artgen {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

void fillVerticalGradient(Image& image, Color top, Color middle, Color bottom) {
  const float h = static_cast<float>(image.height());
  for (int y = 0; y < image.height(); ++y) {
    const float t = (static_cast<float>(y) + 0.5f) / h;
    const Color c = t < 0.5f ? mix(top, middle, t * 2) : mix(middle, bottom, t * 2 - 1);
    for (int x = 0; x < image.width(); ++x) image.blend(x, y, c, 1);
  }
}

// Large, faint, soft-edged discs scattered over the picture, like out-of-focus lights.
void scatterSoftDiscs(Image& image, Random& random, int count, float alpha) {
  for (int i = 0; i < count; ++i) {
    const Vec2 c{random.uniform(0, static_cast<float>(image.width())),
                 random.uniform(0, static_cast<float>(image.height()))};
    const float r = random.uniform(60, 220);
    const float a = alpha * random.uniform(0.5f, 1.f);
    fillShape(
        image, Box{c.x - r - 8, c.y - r - 8, c.x + r + 8, c.y + r + 8},
        [&](Vec2 p) { return circle(p, c, r); }, solid(hex(0xFFFFFF, a)), 6);
  }
}

// Rolling hills along the bottom of the picture, each a band below a gentle wave.
void drawHills(Image& image, float baseY, float amplitude, float wavelength, float phase,
               Color colour) {
  const float w = static_cast<float>(image.width());
  const float h = static_cast<float>(image.height());
  fillShape(
      image, Box{0, baseY - amplitude - 2, w, h},
      [&](Vec2 p) { return baseY + amplitude * std::sin(kTau * p.x / wavelength + phase) - p.y; },
      solid(colour));
}

// The rows of the menu screens' titles, from the top of the picture: the screens' title line,
// the game's name on the main menu and the odd one out's heading on "More games". White
// twinkles there would read as flecks on the white letters, in front of them.
struct Band {
  float top, bottom;
};
constexpr Band kMenuTitleRows[] = {{0, 260}, {350, 650}, {880, 1010}};

// Small four-pointed twinkles, kept out of `keepClear`.
void scatterTwinkles(Image& image, Random& random, int count, float maxY,
                     std::span<const Band> keepClear) {
  for (int i = 0; i < count; ++i) {
    Vec2 c{};
    bool clear = false;
    while (!clear) {
      c = {random.uniform(30, static_cast<float>(image.width()) - 30), random.uniform(30, maxY)};
      clear = std::none_of(keepClear.begin(), keepClear.end(),
                           [&](Band b) { return c.y + 20 > b.top && c.y - 20 < b.bottom; });
    }
    const float size = random.uniform(8, 18);
    const Color colour = hex(0xFFFFFF, random.uniform(0.35f, 0.7f));
    fillShape(
        image, Box{c.x - size - 2, c.y - size - 2, c.x + size + 2, c.y + size + 2},
        [&](Vec2 p) {
          const Vec2 q = p - c;
          // A star of two thin diamonds crossing.
          const float d = std::sqrt(std::abs(q.x) / size) + std::sqrt(std::abs(q.y) / size);
          return (d - 1) * size * 0.5f;
        },
        solid(colour));
  }
}

// One half of the stage curtain: folded red velvet ending in a gold trim along the edge
// where the halves meet (the bottom edge of the top half, the top edge of the bottom half).
Image drawCurtain(bool meetsAtBottom) {
  Image image(kScreenWidth, 960);
  const float h = static_cast<float>(image.height());
  auto fromMeeting = [&](float y) { return meetsAtBottom ? h - y : y; };
  const Color deep = hex(0x6A0716), bright = hex(0xE8344B);
  for (int y = 0; y < image.height(); ++y) {
    const float fy = static_cast<float>(y) + 0.5f;
    // Darker away from the meeting edge, where the stage lights reach less.
    const float light = 0.72f + 0.28f * (1 - fromMeeting(fy) / h);
    for (int x = 0; x < image.width(); ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float folds = 0.62f * std::sin(kTau * fx / 135.f) +
                          0.28f * std::sin(kTau * fx / 53.f + 1.3f) +
                          0.10f * std::sin(kTau * fx / 23.f + 0.4f);
      const float t = std::pow(0.5f + 0.5f * folds, 1.4f) * light;
      image.blend(x, y, mix(deep, bright, t), 1);
    }
  }
  // The gold trim: a band with a row of diamonds, framed by dark lines.
  const float w = static_cast<float>(image.width());
  auto bandBox = [&](float from, float to) {
    return meetsAtBottom ? Box{0, h - to, w, h - from} : Box{0, from, w, to};
  };
  const Box trim = bandBox(0, 46);
  fillShape(
      image, trim, [](Vec2) { return -1.f; },
      [&](Vec2 p) {
        const float e = fromMeeting(p.y);
        return mix(hex(0xFFE586), hex(0xD08A14), std::abs(e - 24) / 22);
      });
  for (const Box line : {bandBox(0, 4), bandBox(42, 48)}) {
    fillShape(
        image, line, [](Vec2) { return -1.f; }, solid(hex(0x7A4206)));
  }
  const float rowY = meetsAtBottom ? h - 23 : 23;
  for (float cx = 18; cx < w; cx += 36) {
    fillShape(
        image, Box{cx - 14, rowY - 12, cx + 14, rowY + 12},
        [&](Vec2 p) { return (std::abs(p.x - cx) / 11 + std::abs(p.y - rowY) / 9 - 1) * 6; },
        solid(hex(0x9A5A08)));
  }
  return image;
}

}  // namespace

Image drawMenuBackground() {
  Image image(kScreenWidth, kScreenHeight);
  fillVerticalGradient(image, palette::kMenuSkyTop, palette::kMenuSkyMiddle,
                       palette::kMenuSkyBottom);
  Random random(0x6d656e75);  // "menu"
  scatterSoftDiscs(image, random, 22, 0.12f);
  scatterTwinkles(image, random, 26, 1300, kMenuTitleRows);
  drawHills(image, 1660, 40, 900, 0.6f, hex(0xFFFFFF, 0.16f));
  drawHills(image, 1760, 34, 700, 2.4f, hex(0xFFFFFF, 0.2f));
  return image;
}

Image drawGameBackground() {
  Image image(kScreenWidth, kScreenHeight);
  fillVerticalGradient(image, hex(0xFFF3CF), hex(0xFFE1D2), hex(0xFFCADB));
  // A faint polka-dot pattern, offset every other row.
  constexpr int kSpacing = 96;
  for (int row = 0; row * kSpacing <= kScreenHeight + kSpacing; ++row) {
    const float y = static_cast<float>(row * kSpacing);
    for (int column = 0; column * kSpacing <= kScreenWidth + kSpacing; ++column) {
      const float x = static_cast<float>(column * kSpacing + (row % 2) * kSpacing / 2);
      fillShape(
          image, Box{x - 16, y - 16, x + 16, y + 16},
          [&](Vec2 p) {
            return circle(p, {x, y}, 13);
          },
          solid(hex(0xFFFFFF, 0.3f)));
    }
  }
  Random random(0x67616d65);  // "game"
  scatterSoftDiscs(image, random, 14, 0.18f);
  return image;
}

Image drawCurtainTop() {
  return drawCurtain(true);
}
Image drawCurtainBottom() {
  return drawCurtain(false);
}

}  // namespace artgen
