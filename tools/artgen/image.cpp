/*
 * Converts between the straight colours that callers name and the premultiplied pixels that
 * pictures hold. Colours are multiplied by alpha on the way in, layered with the source-over rule,
 * and divided by alpha again on the way out to 8 bits.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Color hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.f, static_cast<float>(rgb & 0xff) / 255.f,
          alpha};
}

Color mix(Color from, Color to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Image::fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), Pixel{c.r * c.a, c.g * c.a, c.b * c.a, c.a});
}

std::vector<std::uint8_t> Image::toRgba8() const {
  // Clamping prevents wrap-around in the byte conversion, and rounding picks the nearest level:
  // 0.5 gives 127.5, stored as 128.
  auto quantise = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 4);
  for (const Pixel& p : pixels_) {
    // Alpha below about 0.002 rounds to 0 and takes the branch below, which also keeps zero out of
    // the divisions.
    const std::uint8_t a = quantise(p.a);
    if (a == 0) {
      // Fully transparent pixels are stored as transparent black so identical pictures
      // compress and compare identically.
      out.insert(out.end(), {0, 0, 0, 0});
      continue;
    }
    out.push_back(quantise(p.r / p.a));
    out.push_back(quantise(p.g / p.a));
    out.push_back(quantise(p.b / p.a));
    out.push_back(a);
  }
  return out;
}

void drawImage(Image& base, const Image& top, int x, int y) {
  // Clips to the overlap, so offsets may be negative: a 30-wide `top` at x = -10 fills base
  // columns 0 to 19 from its own columns 10 to 29.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(base.width(), x + top.width());
  const int y1 = std::min(base.height(), y + top.height());
  for (int by = y0; by < y1; ++by) {
    for (int bx = x0; bx < x1; ++bx) {
      const Pixel& s = top.at(bx - x, by - y);
      Pixel& d = base.at(bx, by);
      const float keep = 1.f - s.a;
      d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
    }
  }
}

}  // namespace artgen
