// The sprite atlas reader, on the atlas file's bytes: its texture "tex" is a 16 x 8 picture of
// the store.

#include "engine/asset_decoding.h"
#include "engine/decoders.h"

#include "fuzz_support.h"

#include <cstdlib>

namespace {

std::shared_ptr<const engine::Asset> texture() {
  // Made once, on the first call, and shared by every later input. The picture is 16 x 8 x 4 = 512
  // bytes of 0xff, encoded and decoded again as a stored sprite would be; an abort in here is a
  // failed setup, whatever the input was.
  static const std::shared_ptr<const engine::Asset> tex = [] {
    std::vector<std::uint8_t> rgba(16 * 8 * 4, 0xff);
    std::string error;
    auto png = engine::encodePng(16, 8, rgba, error);
    if (!png) std::abort();
    auto sprite = engine::decodeAsset(engine::AssetKind::Sprite, "tex", "tex.png", *png, {});
    if (!sprite) std::abort();
    return sprite;
  }();
  return tex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  auto asset = engine::decodeAsset(
      engine::AssetKind::SpriteAtlas, "a", "a.atlas.json", {data, data + size},
      [](engine::AssetKind kind, std::string_view path) -> std::shared_ptr<const engine::Asset> {
        // An atlas that asks for another path or kind gets null, as from a store without that
        // asset.
        return kind == engine::AssetKind::Sprite && path == "tex" ? texture() : nullptr;
      });
  auto atlas = std::dynamic_pointer_cast<const engine::SpriteAtlas>(asset);
  if (!atlas) return 0;
  for (const auto& sprite : atlas->sprites()) {
    const auto& r = sprite->region();
    const auto& t = *sprite->texture();
    // An accepted region is not empty and lies inside its texture: at width 16, x 10 with width 6
    // passes and width 7 aborts. The sums are 64-bit so that a huge x cannot wrap round and pass.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
        std::int64_t(r.x) + r.width > t.width || std::int64_t(r.y) + r.height > t.height)
      std::abort();
  }
  return 0;
}
