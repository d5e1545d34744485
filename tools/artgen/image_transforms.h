#pragma once
// Whole-picture changes: cropping, scaling, mirroring and recolouring.

#include "image.h"

namespace artgen {

// The smallest part of the picture holding every pixel that is not fully transparent
// (a 0 x 0 picture when there is none).
Image trimmed(const Image& image);

// The picture scaled to `width` x `height` with a Lanczos filter, which keeps the small
// emoji bitmaps crisp when they are enlarged.
Image resized(const Image& image, int width, int height);

Image mirrored(const Image& image);

// Every colour turned round the colour wheel by `degrees`; greys, whites and blacks (the
// eyes and outlines of an emoji) stay as they are.
Image hueShifted(const Image& image, float degrees);

// The picture scaled, keeping its proportions, so that its longer side is `extent` pixels.
Image fittedTo(const Image& image, int extent);

}  // namespace artgen
