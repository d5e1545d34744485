// The sprite atlas reader: the input is the atlas file, whose texture "tex" is a 16 x 8
// picture of the store.

#include "engine/decoders.h"
#include "engine/resources.h"

#include "fuzz_support.h"

#include <cstdlib>

namespace {

// The folder and its texture are made on the first call only; later inputs reuse tex.png and
// replace just the atlas file beside it.
const std::filesystem::path& storeRoot() {
  static const std::filesystem::path root = [] {
    auto folder = fuzz::scratchFolder() / "atlas-store";
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> rgba(16 * 8 * 4, 0xff);
    std::string error;
    auto png = engine::encodePng(16, 8, rgba, error);
    if (!png) std::abort();
    std::filesystem::rename(fuzz::writeScratchFile("tex.png", *png), folder / "tex.png");
    return folder;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& root = storeRoot();
  std::filesystem::rename(fuzz::writeScratchFile("a.atlas.json", fuzz::bytesOf(data, size)),
                          root / "a.atlas.json");
  // The store is built anew for each input, after a.atlas.json has been replaced.
  engine::Resources resources({root});
  auto atlas = resources.load<engine::SpriteAtlas>("a");
  if (!atlas) return 0;
  for (const auto& sprite : atlas->sprites()) {
    const auto& r = sprite->region();
    const auto& t = *sprite->texture();
    // A region must be non-empty and lie within the texture: x 10 with width 7 ends at 17, past
    // 16, and aborts. The sums are taken in 64 bits so that a huge x cannot wrap round and pass.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
        std::int64_t(r.x) + r.width > t.width || std::int64_t(r.y) + r.height > t.height)
      std::abort();
  }
  return 0;
}
