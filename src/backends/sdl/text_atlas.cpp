/*
 * Keeps many small alpha pictures of texts on a few square textures, so that they can share a
 * texture when drawn. A picture passes through `add`, which picks a page, then `addTo`, which has
 * the page's packer reserve a place and `upload` copy the pixels there. The slot handed back names
 * its page by index, so entries of `pages_` are never erased: an emptied page only loses its
 * texture and gets a new one when it is needed again.
 */
#include "backends/sdl/text_atlas.h"

#include "engine/log.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// A picture's border: a copy of its edge pixels, so a linearly filtered sample, which reaches
// at most one pixel past the picture's edge, finds there what it finds at the edge of a
// texture of its own (which repeats its edge), never a neighbour.
constexpr int kPadding = 1;

}  // namespace

TextAtlas::TextAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(std::max(1, pageSize)), maxPages_(std::max(1, maxPages)) {}

// The border counts too: a page of 1024 pixels takes pictures up to 1022 wide or high.
bool TextAtlas::fitsAPage(int width, int height) const {
  return ShelfPacker(pageSize_, pageSize_, kPadding).fitsEmptyPage(width, height);
}

std::optional<TextAtlas::Slot> TextAtlas::addTo(int index, std::span<const std::uint8_t> alpha,
                                                int width, int height) {
  Page& page = pages_[std::size_t(index)];
  if (!page.texture && !(page.texture = createTexture())) return std::nullopt;
  const auto rect = page.packer.place(width, height);
  if (!rect) return std::nullopt;
  // A failed copy gives the place back, or the packer would count space that no slot can ever
  // release.
  if (!upload(page, *rect, alpha)) {
    page.packer.release(*rect);
    return std::nullopt;
  }
  return Slot{index, *rect};
}

std::optional<TextAtlas::Slot> TextAtlas::add(std::span<const std::uint8_t> alpha, int width,
                                              int height) {
  // The size test comes first, so width and height are positive before they are cast to unsigned
  // and multiplied.
  if (!fitsAPage(width, height) || alpha.size() != std::size_t(width) * std::size_t(height)) {
    return std::nullopt;
  }
  // Pages that have a texture first, so a let-go page is made again only when they are full.
  if (auto slot = addElsewhere(alpha, width, height, -1)) return slot;
  for (int i = 0; i < int(pages_.size()); ++i) {
    if (pages_[std::size_t(i)].texture) continue;
    if (auto slot = addTo(i, alpha, width, height)) return slot;
  }
  // The limit counts entries, with or without a texture.
  if (int(pages_.size()) >= maxPages_) return std::nullopt;
  pages_.push_back({nullptr, ShelfPacker(pageSize_, pageSize_, kPadding)});
  return addTo(int(pages_.size()) - 1, alpha, width, height);
}

// Uses only pages that already have a texture and skips `page` (-1 skips none), so a picture can
// be moved off a page without the atlas growing.
std::optional<TextAtlas::Slot> TextAtlas::addElsewhere(std::span<const std::uint8_t> alpha,
                                                       int width, int height, int page) {
  if (!fitsAPage(width, height) || alpha.size() != std::size_t(width) * std::size_t(height)) {
    return std::nullopt;
  }
  for (int i = 0; i < int(pages_.size()); ++i) {
    if (i == page || !pages_[std::size_t(i)].texture) continue;
    if (auto slot = addTo(i, alpha, width, height)) return slot;
  }
  return std::nullopt;
}

// Only the packer changes; the old pixels stay until another picture covers them. Each slot must
// be removed once only, as the packer does not notice a span freed twice.
void TextAtlas::remove(const Slot& slot) {
  if (slot.page >= 0 && slot.page < int(pages_.size())) {
    pages_[std::size_t(slot.page)].packer.release(slot.rect);
  }
}

SDL_Texture* TextAtlas::texture(int page) const {
  return page >= 0 && page < int(pages_.size()) ? pages_[std::size_t(page)].texture.get() : nullptr;
}

UvRect TextAtlas::uv(const Slot& slot) const {
  const float size = float(pageSize_);
  return {float(slot.rect.x) / size, float(slot.rect.y) / size,
          float(slot.rect.x + slot.rect.width) / size,
          float(slot.rect.y + slot.rect.height) / size};
}

int TextAtlas::pageCount() const {
  return int(std::count_if(pages_.begin(), pages_.end(),
                           [](const Page& p) { return p.texture != nullptr; }));
}

// The least used page with at most a quarter of its area taken, or -1. With 1024 x 1024 pages that
// is up to 262144 pixels, borders and spare shelf height included.
int TextAtlas::sparsePage() const {
  int sparsest = -1;
  for (int i = 1; i < int(pages_.size()); ++i) {  // the first page stays anyway
    const ShelfPacker& packer = pages_[std::size_t(i)].packer;
    if (!pages_[std::size_t(i)].texture || packer.empty() ||
        packer.usedArea() * 4 > packer.area()) {
      continue;  // an empty page is let go anyway
    }
    if (sparsest < 0 || packer.usedArea() < pages_[std::size_t(sparsest)].packer.usedArea()) {
      sparsest = i;
    }
  }
  return sparsest;
}

void TextAtlas::dropEmptyPages() {
  for (std::size_t i = 1; i < pages_.size(); ++i) {
    if (pages_[i].packer.empty()) pages_[i].texture.reset();
  }
}

bool TextAtlas::upload(const Page& page, const PageRect& rect,
                       std::span<const std::uint8_t> alpha) {
  // The picture with its border, so whatever was on the page before cannot show at its edge.
  const int w = rect.width + 2 * kPadding, h = rect.height + 2 * kPadding;
  // White everywhere, with only the fourth byte (alpha in RGBA32) replaced below, so the drawing
  // colour can tint the text.
  staging_.assign(std::size_t(w) * std::size_t(h) * 4, 255);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = &staging_[std::size_t(y) * std::size_t(w) * 4];
    const int sy = std::clamp(y - kPadding, 0, rect.height - 1);
    for (int x = 0; x < w; ++x) {
      // For a picture 3 pixels wide, x from 0 to 4 reads columns 0, 0, 1, 2, 2.
      const int sx = std::clamp(x - kPadding, 0, rect.width - 1);
      row[std::size_t(x) * 4 + 3] =
          alpha[std::size_t(sy) * std::size_t(rect.width) + std::size_t(sx)];
    }
  }
  const SDL_Rect target{rect.x - kPadding, rect.y - kPadding, w, h};
  if (SDL_UpdateTexture(page.texture.get(), &target, staging_.data(), w * 4) == 0) return true;
  // Logged once per atlas, since later texts may well fail the same way.
  if (!failureReported_) {
    failureReported_ = true;
    log::warningf("SDL could not copy a text onto its atlas page ({})", SDL_GetError());
  }
  return false;
}

TexturePtr TextAtlas::createTexture() const {
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pageSize_, pageSize_));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine::sdl
