/*
 * Each run walks the whole queue once; the erase predicate itself does the uploading, and its
 * result decides whether the entry leaves.
 */
#include "backends/sdl/upload_ahead.h"

namespace engine::sdl {

void UploadAhead::add(std::span<const std::shared_ptr<const Sprite::Source>> coming) {
  queue_.insert(queue_.end(), coming.begin(), coming.end());
}

std::size_t UploadAhead::run() {
  std::size_t used = 0;
  std::erase_if(queue_, [&](const std::weak_ptr<const Sprite::Source>& entry) {
    const auto source = entry.lock();
    if (!source) return true;
    if (!source->decoded()) return false;
    const auto& pixels = source->pixels();
    if (!pixels) return true;  // damaged: reported when drawn
    // With the budget spent, the walk still goes on to remove settled entries.
    if (used < bytesPerFrame_ && !textures_.resident(pixels)) {
      used += textures_.uploadAhead(pixels, bytesPerFrame_ - used);
    }
    return textures_.resident(pixels);
  });
  return used;
}

}  // namespace engine::sdl
