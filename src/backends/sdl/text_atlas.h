#pragma once
// Text pictures packed into shared textures (pages), so that texts drawn one after another
// draw from one texture, in one batch. A page is white; its alpha is the ink, tinted by the
// quad that draws it. Pages are made as texts need them, up to a limit, and a page left with
// nothing on it is let go (the first one stays, ready for the next text).

#include "backends/sdl/quad_vertices.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/shelf_packer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::sdl {

class TextAtlas {
 public:
  // Where a picture lies: a page and its pixels there.
  struct Slot {
    int page = -1;
    PageRect rect;
  };

  // Pages of `pageSize` x `pageSize` pixels (at most the renderer's largest texture), at most
  // `maxPages` of them.
  TextAtlas(SDL_Renderer* renderer, int pageSize, int maxPages);
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Copies a `width` x `height` picture (one alpha byte per pixel, row by row) onto a page.
  // Nothing when it is bigger than a page, no page has room and no page can be added, or the
  // renderer refuses the texture.
  std::optional<Slot> add(std::span<const std::uint8_t> alpha, int width, int height);
  // The same onto a page that has a texture now, other than `page`; no page is made for it.
  std::optional<Slot> addElsewhere(std::span<const std::uint8_t> alpha, int width, int height,
                                   int page);
  void remove(const Slot& slot);
  // Whether a picture this big fits on a page at all.
  bool fitsAPage(int width, int height) const;

  SDL_Texture* texture(int page) const;
  UvRect uv(const Slot& slot) const;
  // The pages that have a texture now.
  int pageCount() const;
  // A page other than the first whose pictures take a quarter of it or less (but something):
  // better moved onto the others, so it can be let go. -1 when there is none.
  int sparsePage() const;
  // Lets go of the textures of pages with nothing on them, but the first page's.
  void dropEmptyPages();

 private:
  struct Page {
    TexturePtr texture;  // null until the page is needed, and again once it is let go
    ShelfPacker packer;
  };
  std::optional<Slot> addTo(int page, std::span<const std::uint8_t> alpha, int width, int height);
  bool upload(const Page& page, const PageRect& rect, std::span<const std::uint8_t> alpha);
  TexturePtr createTexture() const;

  SDL_Renderer* renderer_;
  int pageSize_;
  int maxPages_;
  std::vector<Page> pages_;
  std::vector<std::uint8_t> staging_;  // the pixels of one upload, reused
  bool failureReported_ = false;
};

}  // namespace engine::sdl
