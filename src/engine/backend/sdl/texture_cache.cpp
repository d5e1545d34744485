/*
 * Turns sprite pixels into SDL textures on first request and hands back the kept one afterwards.
 * Entries hold the pixels weakly, so the cache never keeps a picture alive; dropUnused clears
 * those that have expired.
 */
#include "engine/backend/sdl/texture_cache.h"

#include "engine/log.h"

#include <cstddef>

namespace engine::sdl {

SDL_Texture* TextureCache::textureFor(const std::shared_ptr<const Sprite::Pixels>& pixels) {
  if (!pixels) return nullptr;
  auto it = entries_.find(pixels.get());
  if (it != entries_.end() && it->second.pixels.lock() == pixels) return it->second.texture.get();
  // A failed picture keeps its empty entry, so it is reported once, not every frame.
  Entry entry{pixels, create(*pixels)};
  SDL_Texture* texture = entry.texture.get();
  // A stale entry may still sit at this address, and a plain insert would leave its old texture
  // there.
  entries_.insert_or_assign(pixels.get(), std::move(entry));
  return texture;
}

void TextureCache::dropUnused() {
  std::erase_if(entries_, [](const auto& e) { return e.second.pixels.expired(); });
}

TexturePtr TextureCache::create(const Sprite::Pixels& pixels) const {
  // Widened before multiplying, so a large picture cannot overflow int; 2 x 3 pixels need 24
  // bytes. SDL_UpdateTexture reads that many without knowing the vector's size, so a mismatch has
  // to be refused first.
  const std::size_t expected = std::size_t(pixels.width) * std::size_t(pixels.height) * 4;
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
    log::warningf("a sprite picture of {} x {} with {} bytes of pixels is not drawn", pixels.width,
                  pixels.height, pixels.rgba.size());
    return nullptr;
  }
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height));
  if (!texture ||
      SDL_UpdateTexture(texture.get(), nullptr, pixels.rgba.data(), pixels.width * 4) != 0) {
    log::warningf("a sprite picture of {} x {} is not drawn: SDL could not make its texture ({})",
                  pixels.width, pixels.height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine::sdl
