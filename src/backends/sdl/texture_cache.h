#pragma once
// One SDL texture per sprite picture (Sprite::Pixels), made on first use. Every sprite of an
// atlas shares its texture. A texture goes once its pixels are gone. A texture may also be
// uploaded ahead of its first draw, a few rows at a time (upload_ahead.h); drawing one whose
// upload is not finished finishes it first.

#include "backends/sdl/sdl_handles.h"
#include "engine/assets.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of these pixels, whole; null (reported once) when they cannot become one.
  SDL_Texture* textureFor(const std::shared_ptr<const Sprite::Pixels>& pixels);
  // Uploads whole rows of these pixels, as many as `budgetBytes` holds, after those already
  // uploaded. Returns the bytes uploaded (0 when not even a row fits, or nothing is left).
  std::size_t uploadAhead(const std::shared_ptr<const Sprite::Pixels>& pixels,
                          std::size_t budgetBytes);
  // Whether these pixels' texture is made and whole (or failed, and is not retried).
  bool resident(const std::shared_ptr<const Sprite::Pixels>& pixels) const;
  // Drops the textures whose pixels are gone.
  void dropUnused();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<const Sprite::Pixels> pixels;
    TexturePtr texture;
    int rowsUploaded = 0;
  };
  // The live entry of these pixels, made (with its texture, nothing uploaded yet) if missing.
  Entry& entryFor(const std::shared_ptr<const Sprite::Pixels>& pixels);
  const Entry* find(const std::shared_ptr<const Sprite::Pixels>& pixels) const;
  TexturePtr create(const Sprite::Pixels& pixels) const;
  // Uploads rows [rowsUploaded, rowsUploaded + rows); drops the texture when SDL fails.
  void upload(Entry& entry, const Sprite::Pixels& pixels, int rows) const;

  SDL_Renderer* renderer_;
  // Keyed by address; the weak pointer tells a live entry from one whose address was reused.
  std::unordered_map<const Sprite::Pixels*, Entry> entries_;
};

}  // namespace engine::sdl
