#pragma once
// An RGBA picture being drawn, and the colours drawn into it.
//
// Pixels are stored with premultiplied alpha in floats so that blending, scaling and
// recolouring never darken edges or band; only the final PNG is quantised to 8 bits.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

// A colour with straight (not premultiplied) alpha, every channel 0 to 1, in sRGB.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with the given opacity.
Color hex(std::uint32_t rgb, float alpha = 1.f);
// The straight-line blend from `from` (t = 0) to `to` (t = 1); t is clamped.
Color mix(Color from, Color to, float t);
Color withAlpha(Color c, float alpha);

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

class Image {
 public:
  // A fully transparent picture.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Paints `c` over the pixel, `coverage` (0 to 1) of it covered.
  void blend(int x, int y, Color c, float coverage) {
    Pixel& p = at(x, y);
    const float sa = c.a * coverage;
    const float keep = 1.f - sa;
    p.r = c.r * sa + p.r * keep;
    p.g = c.g * sa + p.g * keep;
    p.b = c.b * sa + p.b * keep;
    p.a = sa + p.a * keep;
  }

  void fill(Color c);

  // Row-major 8-bit RGBA with straight alpha, as a PNG stores it.
  std::vector<std::uint8_t> toRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

// Paints `top` over `base` with its top-left corner at (x, y); parts outside are dropped.
void drawImage(Image& base, const Image& top, int x, int y);

}  // namespace artgen
