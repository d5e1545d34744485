#pragma once
// PNG encoding of finished pictures.

#include "image.h"

#include <cstdint>
#include <vector>

namespace artgen {

// The picture as an 8-bit RGBA PNG. The file carries no time stamp or other varying data,
// so the same picture always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace artgen
