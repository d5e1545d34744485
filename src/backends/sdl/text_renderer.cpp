#include "backends/sdl/text_renderer.h"

#include "backends/sdl/quad_vertices.h"
#include "backends/sdl/text_fit.h"
#include "backends/sdl/text_layout.h"
#include "engine/log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine::sdl {

namespace {

// How long a text's picture outlives its last showing: long enough for a blinking or
// briefly hidden text, short enough that a ticking clock's old numbers go.
constexpr std::uint64_t kKeepFrames = 120;

// Texts whose fitted size is remembered before the memory starts over.
constexpr std::size_t kMaxFittedTexts = 4096;
// Tidying the pages: how often at most, and how many texts it renders again each time.
constexpr std::uint64_t kTidyFrames = 30;
constexpr int kTidyTexts = 8;
// The largest picture made for a text when the renderer sets no limit of its own.
constexpr int kLargestPicture = 8192;

// 0 for left, 0.5 for centred, 1 for right alignment.
float horizontalShare(TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return 0;
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter:
      return 0.5f;
    default:
      return 1;
  }
}

// 0 for the top, 0.5 for the middle, 1 for the bottom.
float verticalShare(TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return 0;
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      return 0.5f;
    default:
      return 1;
  }
}

// The ink of a text: one coverage byte per pixel.
struct Coverage {
  int width, height;
  std::vector<std::uint8_t> alpha;

  Coverage(int w, int h) : width(w), height(h), alpha(std::size_t(w) * std::size_t(h), 0) {}

  // Lays a rendered run over the ink so far (runs may overlap by a glyph's overhang).
  void add(const SDL_Surface& run, int x, int y) {
    for (int sy = 0; sy < run.h; ++sy) {
      const int dy = y + sy;
      if (dy < 0 || dy >= height) continue;
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run.pixels) +
                                                        std::ptrdiff_t(sy) * run.pitch);
      for (int sx = 0; sx < run.w; ++sx) {
        const int dx = x + sx;
        if (dx < 0 || dx >= width) continue;
        const int a = static_cast<int>(row[sx] >> 24);
        auto& d = alpha[std::size_t(dy) * std::size_t(width) + std::size_t(dx)];
        d = static_cast<std::uint8_t>(a + d - a * d / 255);
      }
    }
  }

  // The smallest rectangle holding every inked pixel and a clear pixel around them (inside
  // the picture), empty when there is no ink. The clear ring keeps the quad over every window
  // pixel that a filtered sample of the edge ink reaches, as the whole picture's quad was.
  PageRect inked() const {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = &alpha[std::size_t(y) * std::size_t(width)];
      for (int x = 0; x < width; ++x) {
        if (row[x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return {};
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width - 1, right + 1);
    bottom = std::min(height - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
  }

  std::vector<std::uint8_t> cut(const PageRect& part) const {
    std::vector<std::uint8_t> out(std::size_t(part.width) * std::size_t(part.height));
    for (int y = 0; y < part.height; ++y) {
      const auto from =
          alpha.begin() + std::ptrdiff_t((part.y + y) * std::ptrdiff_t(width) + part.x);
      std::copy(from, from + part.width, out.begin() + std::ptrdiff_t(y) * part.width);
    }
    return out;
  }
};

}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  for (std::size_t v : {std::size_t(k.pixelSize), std::size_t(k.wrapWidth), std::size_t(k.bold),
                        std::size_t(k.align), std::size_t(k.boxWidth), std::size_t(k.boxHeight)}) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

namespace {

int largestTexture(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    return std::min({kLargestPicture, info.max_texture_width, info.max_texture_height});
  }
  return kLargestPicture;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts, TextAtlasLimits limits)
    : renderer_(renderer),
      fonts_(fonts),
      maxTextureSize_(largestTexture(renderer)),
      atlas_(renderer, std::min(limits.pageSize, maxTextureSize_), limits.maxPages) {}

int TextRenderer::ownTextureCount() const {
  return int(std::count_if(cache_.begin(), cache_.end(),
                           [](const auto& e) { return e.second.texture != nullptr; }));
}

std::optional<TextRenderer::Key> TextRenderer::keyFor(const DrawText& text, const Letterbox& box) {
  const int pixelSize = static_cast<int>(std::lround(float(text.fontSize) * box.scale));
  if (text.text.empty() || pixelSize <= 0) return std::nullopt;
  Key key{text.text,
          pixelSize,
          text.wrap && text.width > 0
              ? std::max(1, static_cast<int>(std::floor(text.width * box.scale)))
              : 0,
          static_cast<int>(std::floor(text.width * box.scale)),
          static_cast<int>(std::floor(text.height * box.scale)),
          text.bold,
          text.align};
  // A box without a height (a text laid out on its own) takes the text at its size.
  if (key.boxHeight <= 0) return key;
  auto fitted = fitted_.find(key);
  if (fitted == fitted_.end()) {
    // Sizes are found once per text, box and scale; a bound keeps a long session's changing
    // texts (clocks) from piling up.
    if (fitted_.size() >= kMaxFittedTexts) fitted_.clear();
    const TextFit fit = fitText(fonts_, key.text, key.bold, key.pixelSize, key.wrapWidth,
                                key.boxWidth, key.boxHeight);
    fitted = fitted_.emplace(key, fit.pixelSize).first;
  }
  key.pixelSize = fitted->second;
  return key;
}

TextRenderer::Picture& TextRenderer::pictureFor(const Key& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, store(key, render(key))).first;
  it->second.lastDrawn = frame_;
  return it->second;
}

void TextRenderer::prepare(const DrawText& text, const Letterbox& box) {
  if (const auto key = keyFor(text, box)) pictureFor(*key);
}

void TextRenderer::draw(const DrawText& text, const Letterbox& box, GeometryBatch& batch) {
  const auto key = keyFor(text, box);
  if (!key) return;
  const Picture& picture = pictureFor(*key);
  SDL_Texture* texture = picture.slot ? atlas_.texture(picture.slot->page) : picture.texture.get();
  if (!texture) return;

  // The picture's place in the box, in design pixels from the box's bottom left, y up.
  const float w = float(picture.width) / box.scale, h = float(picture.height) / box.scale;
  const float left = (text.width - w) * horizontalShare(text.align);
  const float top = text.height - (text.height - h) * verticalShare(text.align);
  // The box's own axes on screen, which carry its turn, mirroring and scale.
  const Vec2 origin = text.corners[0];
  const Vec2 across = text.width > 0 ? (text.corners[1] - origin) * (1 / text.width) : Vec2{1, 0};
  const Vec2 up = text.height > 0 ? (text.corners[3] - origin) * (1 / text.height) : Vec2{0, 1};
  auto place = [&](float x, float y) { return origin + across * x + up * y; };
  // The inked part of the picture, where the whole picture would have drawn it.
  const PageRect& ink = picture.inked;
  const float x0 = left + float(ink.x) / box.scale,
              x1 = left + float(ink.x + ink.width) / box.scale;
  const float y0 = top - float(ink.y + ink.height) / box.scale, y1 = top - float(ink.y) / box.scale;
  const Vec2 corners[4] = {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
  const UvRect uv = picture.slot ? atlas_.uv(*picture.slot) : UvRect{};
  batch.add(texture, quadVertices(corners, uv, text.color, 1, box));
}

void TextRenderer::endFrame() {
  ++frame_;
  std::erase_if(cache_, [&](const auto& e) {
    if (e.second.lastDrawn + kKeepFrames >= frame_) return false;
    freePlace(e.second);
    return true;
  });
  tidy();
  atlas_.dropEmptyPages();
}

void TextRenderer::freePlace(const Picture& picture) {
  if (!picture.slot) return;
  atlas_.remove(*picture.slot);
  roomMade_ = true;
}

// Between frames, when pictures have left the pages: the texts of a page that is mostly free
// move onto the others (so it can be let go), and texts that found no room on a page (and
// have textures of their own) move onto one. A few at a time, rendered again, at most every
// half second: a short pause for texts that cannot move yet, not a hitch.
void TextRenderer::tidy() {
  if (!roomMade_ || frame_ < nextTidy_) return;
  roomMade_ = false;
  nextTidy_ = frame_ + kTidyFrames;
  const int sparse = atlas_.sparsePage();
  int budget = kTidyTexts;
  auto move = [&](const Key& key, Picture& picture) {
    if (budget == 0) {
      roomMade_ = true;  // more to do next time
      return;
    }
    --budget;
    const Ink ink = render(key);
    const auto slot =
        picture.slot ? atlas_.addElsewhere(ink.alpha, ink.inked.width, ink.inked.height, sparse)
                     : atlas_.add(ink.alpha, ink.inked.width, ink.inked.height);
    if (!slot) return;
    if (picture.slot) atlas_.remove(*picture.slot);
    picture.slot = slot;
    picture.texture.reset();
  };
  for (auto& [key, picture] : cache_) {
    if (sparse >= 0 && picture.slot && picture.slot->page == sparse) move(key, picture);
  }
  for (auto& [key, picture] : cache_) {
    if (picture.texture && atlas_.fitsAPage(picture.inked.width, picture.inked.height)) {
      move(key, picture);
    }
  }
}

TextRenderer::Picture TextRenderer::store(const Key& key, const Ink& ink) {
  Picture picture;
  if (ink.alpha.empty()) return picture;
  picture.width = ink.width;
  picture.height = ink.height;
  picture.inked = ink.inked;
  if (atlas_.fitsAPage(ink.inked.width, ink.inked.height)) {
    picture.slot = atlas_.add(ink.alpha, ink.inked.width, ink.inked.height);
    if (!picture.slot) picture.slot = makeRoomFor(ink);
    if (picture.slot) return picture;
  }
  picture.texture = ownTexture(key, ink);
  return picture;
}

std::optional<TextAtlas::Slot> TextRenderer::makeRoomFor(const Ink& ink) {
  // Texts shown neither this frame nor the last make way (no quad of the frame uses their
  // pixels). Texts on screen never push each other out: a frame whose texts need more than
  // the pages hold draws the rest from textures of their own, instead of rendering its texts
  // again every frame.
  std::erase_if(cache_, [&](const auto& e) {
    if (!e.second.slot || e.second.lastDrawn + 1 >= frame_) return false;
    freePlace(e.second);
    return true;
  });
  return atlas_.add(ink.alpha, ink.inked.width, ink.inked.height);
}

TexturePtr TextRenderer::ownTexture(const Key& key, const Ink& ink) const {
  std::vector<std::uint8_t> rgba(ink.alpha.size() * 4, 255);
  for (std::size_t p = 0; p < ink.alpha.size(); ++p) rgba[p * 4 + 3] = ink.alpha[p];
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       ink.inked.width, ink.inked.height));
  if (!texture ||
      SDL_UpdateTexture(texture.get(), nullptr, rgba.data(), ink.inked.width * 4) != 0) {
    log::warningf("the text \"{}\" is not drawn: SDL could not make its texture ({})", key.text,
                  SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

TextRenderer::Ink TextRenderer::render(const Key& key) const {
  const TextBlock block = layoutText(fonts_, key.text, key.bold, key.pixelSize, key.wrapWidth);
  if (block.height <= 0) return {};
  const auto& lines = block.lines;
  const int ascent = block.ascent, lineHeight = block.lineHeight;
  auto fontOf = [&](int id) { return fonts_.font(id, key.pixelSize); };
  const int width = std::max(block.widest, key.wrapWidth);
  const int height = block.height;
  if (width > maxTextureSize_ || height > maxTextureSize_) {
    log::warningf(
        "the text \"{}\" is not drawn: at {} pixels it needs {} x {} pixels, more than "
        "the {} this renderer allows",
        key.text, key.pixelSize, width, height, maxTextureSize_);
    return {};
  }

  Coverage ink(width, height);
  const float share = horizontalShare(key.align);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x = static_cast<int>(std::lround(float(width - lines[i].width) * share));
    const int baseline = static_cast<int>(i) * lineHeight + ascent;
    for (const auto& run : lines[i].runs) {
      TTF_Font* font = fontOf(run.font);
      SurfacePtr surface(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), {255, 255, 255, 255}));
      if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      }
      if (surface) ink.add(*surface, x, baseline - TTF_FontAscent(font));
      x += run.width;
    }
  }
  const PageRect inked = ink.inked();
  if (inked.width == 0) return {};
  return {width, height, inked, ink.cut(inked)};
}

}  // namespace engine::sdl
