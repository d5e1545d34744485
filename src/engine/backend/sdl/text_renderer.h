#pragma once
// Draws text boxes. A text is laid out and rendered at the window's scale (so it is sharp
// at any window size) into a white picture whose alpha is the ink, tinted when it is drawn;
// the picture is kept while the text keeps being shown, so an unchanged text costs one quad.
// Lines wrap at the box width; text taller than its box runs over it (aligned as asked)
// rather than being cut off.

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/geometry_batch.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/draw_list.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void draw(const DrawText& text, const Letterbox& box, GeometryBatch& batch);
  // Ends a frame: pictures of texts not drawn for a while are dropped.
  void endFrame();
  int cachedCount() const { return static_cast<int>(cache_.size()); }

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;  // pixels; 0: no wrapping
    bool bold = false;
    TextAlign align = TextAlign::MiddleCenter;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Picture {
    TexturePtr texture;  // null when the text has no ink
    int width = 0, height = 0;
    std::uint64_t lastDrawn = 0;
  };

  Picture render(const Key& key);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  int maxTextureSize_;
  std::unordered_map<Key, Picture, KeyHash> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
