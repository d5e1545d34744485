/*
 * Returns changed copies of pictures and leaves the input untouched: cropping, resizing, flipping
 * and turning hues. Resizing runs a Lanczos filter along x and then along y, and fitting is a
 * resize to a computed size. The filter and the hue matrix can both push channels out of range, so
 * their results pass through the same clamp before they are stored.
 */
#include "image_transforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kLanczosLobes = 3.f;

// A sinc windowed by a wider sinc. The centre is returned directly because the formula would
// divide 0 by 0 there.
float lanczos(float x) {
  x = std::abs(x);
  if (x < 1e-6f) return 1.f;
  if (x >= kLanczosLobes) return 0.f;
  const float px = std::numbers::pi_v<float> * x;
  return kLanczosLobes * std::sin(px) * std::sin(px / kLanczosLobes) / (px * px);
}

// Lanczos rings a little at hard edges; keeping every premultiplied channel within its
// alpha stops the ringing from showing as dark or over-bright fringes.
Pixel clampedPixel(Pixel p) {
  // Alpha goes first because the clamped value is the upper limit for the colours.
  p.a = std::clamp(p.a, 0.f, 1.f);
  p.r = std::clamp(p.r, 0.f, p.a);
  p.g = std::clamp(p.g, 0.f, p.a);
  p.b = std::clamp(p.b, 0.f, p.a);
  return p;
}

// One pass of the separable filter: resamples along x when `alongX`, else along y. Beyond
// the picture's edge everything is transparent.
Image resampledAxis(const Image& src, int newLength, bool alongX) {
  const int oldLength = alongX ? src.width() : src.height();
  const int across = alongX ? src.height() : src.width();
  Image out(alongX ? newLength : src.width(), alongX ? src.height() : newLength);
  const float scale = static_cast<float>(oldLength) / static_cast<float>(newLength);
  // Shrinking 300 pixels to 100 gives a stretch of 3 and a reach of 9 source pixels on each side,
  // so none is skipped. Enlarging keeps the reach at 3.
  const float stretch = std::max(1.f, scale);  // widen the filter when shrinking
  const float support = kLanczosLobes * stretch;
  for (int i = 0; i < newLength; ++i) {
    // Maps pixel centres rather than corners: going from 8 to 4, output 0 sits at 0.5 * 2 - 0.5 =
    // 0.5, midway between source pixels 0 and 1. Without the halves the picture would shift.
    const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
    const int first = std::max(0, static_cast<int>(std::ceil(centre - support)));
    const int last = std::min(oldLength - 1, static_cast<int>(std::floor(centre + support)));
    // The weights depend only on `i`, so one set serves every row or column crossed by this
    // position.
    std::vector<float> weights;
    float total = 0;
    for (int s = first; s <= last; ++s) {
      weights.push_back(lanczos((static_cast<float>(s) - centre) / stretch));
      total += weights.back();
    }
    if (total == 0.f) continue;
    // Makes the weights sum to one, so a flat colour keeps its level even where the border cuts
    // part of the window off.
    for (float& w : weights) w /= total;
    for (int j = 0; j < across; ++j) {
      Pixel sum;
      for (int s = first; s <= last; ++s) {
        const Pixel& p = alongX ? src.at(s, j) : src.at(j, s);
        const float w = weights[static_cast<std::size_t>(s - first)];
        sum.r += p.r * w;
        sum.g += p.g * w;
        sum.b += p.b * w;
        sum.a += p.a * w;
      }
      (alongX ? out.at(i, j) : out.at(j, i)) = clampedPixel(sum);
    }
  }
  return out;
}

}  // namespace

Image trimmed(const Image& image) {
  // The box starts inside out, so the first visible pixel sets all four sides, and `x1` still at
  // -1 means that nothing was visible.
  int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.at(x, y).a > 0.f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return Image(0, 0);
  Image out(x1 - x0 + 1, y1 - y0 + 1);
  // The negative offset moves the box's corner to (0, 0), and drawImage drops what lies outside.
  // Drawing over transparent pixels leaves the values as they were.
  drawImage(out, image, -x0, -y0);
  return out;
}

Image resized(const Image& image, int width, int height) {
  return resampledAxis(resampledAxis(image, width, true), height, false);
}

Image mirrored(const Image& image) {
  Image out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) out.at(image.width() - 1 - x, y) = image.at(x, y);
  }
  return out;
}

Image hueShifted(const Image& image, float degrees) {
  // The luminance-preserving hue rotation of the SVG colour-matrix filter. Each row sums to
  // one, so greys are left unchanged; being linear, it applies to premultiplied values.
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Each row yields one output channel, red, green, then blue. At 0 degrees the matrix is the
  // identity.
  const float m[3][3] = {
      {0.213f + c * 0.787f - s * 0.213f, 0.715f - c * 0.715f - s * 0.715f,
       0.072f - c * 0.072f + s * 0.928f},
      {0.213f - c * 0.213f + s * 0.143f, 0.715f + c * 0.285f + s * 0.140f,
       0.072f - c * 0.072f - s * 0.283f},
      {0.213f - c * 0.213f - s * 0.787f, 0.715f - c * 0.715f + s * 0.715f,
       0.072f + c * 0.928f + s * 0.072f},
  };
  Image out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Pixel& p = image.at(x, y);
      // Strong colours can leave the range: opaque pure red turned by 180 degrees gives about
      // (-0.574, 0.426, 0.426), and the clamp raises the red to 0.
      out.at(x, y) = clampedPixel({m[0][0] * p.r + m[0][1] * p.g + m[0][2] * p.b,
                                   m[1][0] * p.r + m[1][1] * p.g + m[1][2] * p.b,
                                   m[2][0] * p.r + m[2][1] * p.g + m[2][2] * p.b, p.a});
    }
  }
  return out;
}

// Scales by the longer side and keeps the proportions: 136 x 128 fitted to 232 becomes 232 x 218.
// The picture must not be empty, since the longer side is the divisor.
Image fittedTo(const Image& image, int extent) {
  const float scale =
      static_cast<float>(extent) / static_cast<float>(std::max(image.width(), image.height()));
  // A very thin picture would round to nothing: 500 x 1 fitted to 232 has a height of 0.46. At
  // least one pixel is kept, because the resampling divides by the new length.
  const int w =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(image.width()) * scale)));
  const int h =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(image.height()) * scale)));
  return resized(image, w, h);
}

}  // namespace artgen
