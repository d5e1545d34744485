#pragma once
// The largest rectangle of a picture in which every pixel's alpha is full: a panel with
// rounded or soft edges hides whatever lies under its middle, and only that middle is known to.

#include "engine/assets.h"

namespace engine {

// Empty (zero width) when no pixel is opaque; the whole picture when every pixel is.
Sprite::Region largestOpaqueRegion(const Sprite::Pixels& pixels);

}  // namespace engine
