#pragma once
// Uploads the textures that are coming (DrawList::comingTextures) before they are first drawn,
// a little each frame: at most a budget of bytes of pixels per frame, whole rows, in the order
// they came, each only once its decoding is done (a texture still decoding waits for a later
// frame; nothing here waits for a decode). A texture drawn before its turn is uploaded by that
// draw (TextureCache::textureFor) and leaves the queue; so does one whose sprite is gone.

#include "backends/sdl/texture_cache.h"
#include "engine/assets.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine::sdl {

class UploadAhead {
 public:
  // 2 MiB a frame: about a millisecond on a desktop's software OpenGL, 120 MB a second at 60
  // frames a second, eight 256 x 256 pictures a frame.
  static constexpr std::size_t kBytesPerFrame = std::size_t(2) << 20;

  UploadAhead(TextureCache& textures, std::size_t bytesPerFrame)
      : textures_(textures), bytesPerFrame_(bytesPerFrame) {}

  void add(std::span<const std::shared_ptr<const Sprite::Source>> coming);
  // One frame's uploads. Returns the bytes uploaded.
  std::size_t run();
  // Textures not yet uploaded whole.
  std::size_t waiting() const { return queue_.size(); }

 private:
  TextureCache& textures_;
  std::size_t bytesPerFrame_;
  // Weak: a picture closed before its turn is not kept alive for its upload.
  std::vector<std::weak_ptr<const Sprite::Source>> queue_;
};

}  // namespace engine::sdl
