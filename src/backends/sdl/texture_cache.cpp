/*
 * Keeps one entry per picture, holding its texture and how many rows from the top are filled. Both
 * textureFor and uploadAhead get their entry from entryFor and continue from that row count
 * through upload, so rows sent early are not sent again. An entry with a null texture records a
 * failure and lasts as long as its pixels do.
 */
#include "backends/sdl/texture_cache.h"

#include "engine/log.h"

#include <algorithm>

namespace engine::sdl {

namespace {

std::size_t rowBytes(const Sprite::Pixels& pixels) {
  return std::size_t(pixels.width) * 4;
}

}  // namespace

SDL_Texture* TextureCache::textureFor(const std::shared_ptr<const Sprite::Pixels>& pixels) {
  if (!pixels) return nullptr;
  Entry& entry = entryFor(pixels);
  if (entry.texture && entry.rowsUploaded < pixels->height) {
    upload(entry, *pixels, pixels->height - entry.rowsUploaded);
  }
  // Read after the upload, which may have reset the texture; the caller then gets null.
  return entry.texture.get();
}

std::size_t TextureCache::uploadAhead(const std::shared_ptr<const Sprite::Pixels>& pixels,
                                      std::size_t budgetBytes) {
  if (!pixels) return 0;
  Entry& entry = entryFor(pixels);
  // Must come before the division below: a texture exists only if create found a positive width,
  // so rowBytes is not zero there.
  if (!entry.texture) return 0;
  // With a width of 256 a row is 1024 bytes, so a budget of 2500 gives 2 rows and 2048 bytes are
  // returned.
  const int rows = static_cast<int>(std::min<std::size_t>(
      budgetBytes / rowBytes(*pixels), std::size_t(pixels->height - entry.rowsUploaded)));
  if (rows <= 0) return 0;
  upload(entry, *pixels, rows);
  return std::size_t(rows) * rowBytes(*pixels);
}

bool TextureCache::resident(const std::shared_ptr<const Sprite::Pixels>& pixels) const {
  const Entry* entry = find(pixels);
  return entry && (!entry->texture || entry->rowsUploaded >= pixels->height);
}

void TextureCache::dropUnused() {
  // Entries of failed pictures leave here too, once their pixels expire.
  std::erase_if(entries_, [](const auto& e) { return e.second.pixels.expired(); });
}

const TextureCache::Entry* TextureCache::find(
    const std::shared_ptr<const Sprite::Pixels>& pixels) const {
  if (!pixels) return nullptr;
  auto it = entries_.find(pixels.get());
  if (it == entries_.end() || it->second.pixels.lock() != pixels) return nullptr;
  return &it->second;
}

TextureCache::Entry& TextureCache::entryFor(const std::shared_ptr<const Sprite::Pixels>& pixels) {
  auto it = entries_.find(pixels.get());
  // An entry left under a reused address fails this test and is replaced below, which also
  // restarts its row count at 0.
  if (it != entries_.end() && it->second.pixels.lock() == pixels) return it->second;
  // A failed picture keeps its empty entry, so it is reported once, not every frame.
  return entries_.insert_or_assign(pixels.get(), Entry{pixels, create(*pixels)}).first->second;
}

TexturePtr TextureCache::create(const Sprite::Pixels& pixels) const {
  const std::size_t expected = std::size_t(pixels.width) * std::size_t(pixels.height) * 4;
  // A negative size turns huge when converted to size_t, so the signs are checked as well as the
  // byte count.
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
    log::warningf("a sprite picture of {} x {} with {} bytes of pixels is not drawn", pixels.width,
                  pixels.height, pixels.rgba.size());
    return nullptr;
  }
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height));
  if (!texture) {
    log::warningf("a sprite picture of {} x {} is not drawn: SDL could not make its texture ({})",
                  pixels.width, pixels.height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

void TextureCache::upload(Entry& entry, const Sprite::Pixels& pixels, int rows) const {
  // With 2 rows done at a width of 256, the band starts at y = 2 and its data at byte 2048.
  const SDL_Rect band{0, entry.rowsUploaded, pixels.width, rows};
  const std::uint8_t* first =
      pixels.rgba.data() + std::size_t(entry.rowsUploaded) * rowBytes(pixels);
  if (SDL_UpdateTexture(entry.texture.get(), &band, first, pixels.width * 4) != 0) {
    log::warningf("a sprite picture of {} x {} is not drawn: SDL could not fill its texture ({})",
                  pixels.width, pixels.height, SDL_GetError());
    // The entry stays without a texture, so resident reports it as settled and nothing tries it
    // again.
    entry.texture.reset();
    return;
  }
  entry.rowsUploaded += rows;
}

}  // namespace engine::sdl
