// The URL loader's file:// reads, on a file in memory whose bytes are the input: the read
// gives exactly the file, and a request's bundle made from it opens or is refused.

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/url_loader.h"

#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url = "file://" + fuzz::memoryFile(fuzz::bytesOf(data, size)).string();
  std::string error;
  if (!engine::UrlLoader::readable(url, error)) std::abort();
  auto bytes = engine::UrlLoader::read(url, error);
  if (!bytes || !std::equal(bytes->begin(), bytes->end(), data, data + size)) std::abort();
  engine::UrlLoader loader;
  auto request = loader.load(url);
  loader.completeRequests();
  if (!request->isDone() || request->error()) std::abort();
  if (auto bundle = request->assetBundle()) {
    for (const auto& path : bundle->index().assets)
      bundle->loadAsset(engine::AssetKind::TextAsset, path);
  }
  return 0;
}
