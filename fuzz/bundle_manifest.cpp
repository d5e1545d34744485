// The bundle manifest reader: the input is the text of "AssetBundleManifest". An accepted
// manifest names only bundles that are plain file names.

#include "engine/bundles/asset_bundle_manifest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto manifest = engine::AssetBundleManifest::parse(
      std::string_view(reinterpret_cast<const char*>(data), size), "m", "m", error);
  if (!manifest) return 0;
  for (const auto& name : manifest->allAssetBundles()) {
    if (!engine::AssetBundleManifest::isAcceptableBundleName(name)) std::abort();
    if (!manifest->allDependencies(name)) std::abort();
  }
  return 0;
}
