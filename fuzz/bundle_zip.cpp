// The asset bundle reader: the input is a bundle's bytes. Whatever it holds, opening it and
// loading every asset its index names as every kind must neither crash nor read outside it.

#include "engine/bundles/asset_bundle.h"
#include "engine/log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::setStderrEnabled(false);
  auto bundle = engine::AssetBundle::fromBytes({data, data + size}, "fuzz");
  if (!bundle) return 0;
  for (const auto& path : bundle->index().assets) {
    for (auto kind : {engine::AssetKind::TextAsset, engine::AssetKind::Sprite,
                      engine::AssetKind::AudioClip, engine::AssetKind::SpriteAtlas,
                      engine::AssetKind::Template, engine::AssetKind::BundleManifest}) {
      bundle->loadAsset(kind, path);
    }
  }
  return 0;
}
