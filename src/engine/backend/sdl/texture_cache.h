#pragma once
// One SDL texture per sprite picture (Sprite::Pixels), made on first use. Every sprite of an
// atlas shares its texture. A texture goes once its pixels are gone.

#include "engine/assets.h"
#include "engine/backend/sdl/sdl_handles.h"

#include <memory>
#include <unordered_map>

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of these pixels; null (reported once) when they cannot become one.
  SDL_Texture* textureFor(const std::shared_ptr<const Sprite::Pixels>& pixels);
  // Drops the textures whose pixels are gone.
  void dropUnused();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<const Sprite::Pixels> pixels;
    TexturePtr texture;
  };
  TexturePtr create(const Sprite::Pixels& pixels) const;

  SDL_Renderer* renderer_;
  // Keyed by address; the weak pointer tells a live entry from one whose address was reused.
  std::unordered_map<const Sprite::Pixels*, Entry> entries_;
};

}  // namespace engine::sdl
