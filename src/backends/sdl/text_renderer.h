#pragma once
// Draws text boxes. A text is laid out and rendered at the window's scale (so it is sharp
// at any window size) into a white picture whose alpha is the ink, tinted when it is drawn;
// the picture is kept while the text keeps being shown, so an unchanged text costs one quad.
// Only a picture's inked part is kept, on a shared atlas page (text_atlas.h), so the texts of
// a frame draw from one texture and texts drawn one after another are one batch. When the
// pages are full, texts shown neither this frame nor the last make room; a picture too big
// for a page, or one that still finds no room, has a texture of its own, as every text had
// before pages, and moves onto a page once room is made.
// Lines wrap at the box width; text taller than its box is drawn smaller until it fits, down
// to half its size (text_fit.h); what still does not fit runs over the box (aligned as asked)
// rather than being cut off.

#include "backends/sdl/font_library.h"
#include "backends/sdl/geometry_batch.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/text_atlas.h"
#include "engine/draw_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

// What the texts' atlas may take: a page holds the texts of a few screens at the window's
// scale, and four of them (16 MB) are the most it makes before texts make room for each other.
// Pages are never bigger than the renderer's largest texture.
struct TextAtlasLimits {
  int pageSize = 1024;
  int maxPages = 4;
};

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts, TextAtlasLimits limits = {});
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Makes the picture of a text the frame will draw, when it has none yet. Called for every
  // text before the frame draws anything, it puts new pictures on their pages before any quad
  // of the frame uses them: changing a texture that queued drawing uses makes the renderer
  // finish that drawing first, in the middle of the frame.
  void prepare(const DrawText& text, const Letterbox& box);
  void draw(const DrawText& text, const Letterbox& box, GeometryBatch& batch);
  // Ends a frame: pictures of texts not drawn for a while are dropped, and once room was made,
  // the pages are tidied (see tidy()).
  void endFrame();
  int cachedCount() const { return static_cast<int>(cache_.size()); }
  // Atlas pages in use, and the pictures that have a texture of their own.
  int pageCount() const { return atlas_.pageCount(); }
  int ownTextureCount() const;

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;                // pixels; 0: no wrapping
    int boxWidth = 0, boxHeight = 0;  // pixels
    bool bold = false;
    TextAlign align = TextAlign::MiddleCenter;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // A text's ink: its picture's size, and the part of it with ink, one coverage byte per
  // pixel row by row (the clear rest is not kept: a page holds only ink).
  struct Ink {
    int width = 0, height = 0;
    PageRect inked;
    std::vector<std::uint8_t> alpha;
  };
  struct Picture {
    std::optional<TextAtlas::Slot> slot;  // on an atlas page
    TexturePtr texture;                   // or its own; neither when the text has no ink
    int width = 0, height = 0;
    PageRect inked;
    std::uint64_t lastDrawn = 0;
  };

  // The text's key, at the size its box lets it have.
  std::optional<Key> keyFor(const DrawText& text, const Letterbox& box);
  // The text's picture, made when it has none, marked as drawn this frame.
  Picture& pictureFor(const Key& key);
  Ink render(const Key& key) const;
  Picture store(const Key& key, const Ink& ink);
  std::optional<TextAtlas::Slot> makeRoomFor(const Ink& ink);
  TexturePtr ownTexture(const Key& key, const Ink& ink) const;
  // Gives a dropped picture's place on its page back.
  void freePlace(const Picture& picture);
  void tidy();

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  int maxTextureSize_;
  TextAtlas atlas_;
  std::unordered_map<Key, Picture, KeyHash> cache_;
  // The size each text at its own size in its box is drawn at (fitText), found once.
  std::unordered_map<Key, int, KeyHash> fitted_;
  std::uint64_t frame_ = 0;
  // Pictures left a page since the last tidy, and the first frame the next one may run.
  bool roomMade_ = false;
  std::uint64_t nextTidy_ = 0;
};

}  // namespace engine::sdl
