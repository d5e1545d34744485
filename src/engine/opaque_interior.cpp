#include "engine/opaque_interior.h"

#include <cstdint>
#include <vector>

namespace engine {

// Row by row, each column's run of opaque pixels ending at that row is a bar of a histogram;
// the largest rectangle under a histogram comes from one pass with a stack of rising bars.
Sprite::Region largestOpaqueRegion(const Sprite::Pixels& pixels) {
  const int width = pixels.width, height = pixels.height;
  Sprite::Region best;
  if (width <= 0 || height <= 0) return best;
  bool allOpaque = true;
  for (std::size_t a = 3; a < pixels.rgba.size() && allOpaque; a += 4) {
    allOpaque = pixels.rgba[a] == 255;
  }
  if (allOpaque) return {0, 0, width, height};
  std::vector<int> runs(std::size_t(width) + 1, 0);  // the last stays 0 and empties the stack
  std::vector<int> rising;
  rising.reserve(std::size_t(width) + 1);
  long long bestArea = 0;
  const std::uint8_t* alpha = pixels.rgba.data() + 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, alpha += 4)
      runs[std::size_t(x)] = *alpha == 255 ? runs[std::size_t(x)] + 1 : 0;
    rising.clear();
    for (int x = 0; x <= width; ++x) {
      while (!rising.empty() && runs[std::size_t(rising.back())] >= runs[std::size_t(x)]) {
        const int run = runs[std::size_t(rising.back())];
        rising.pop_back();
        const int left = rising.empty() ? 0 : rising.back() + 1;
        const long long area = static_cast<long long>(run) * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, y - run + 1, x - left, run};
        }
      }
      rising.push_back(x);
    }
  }
  return best;
}

}  // namespace engine
