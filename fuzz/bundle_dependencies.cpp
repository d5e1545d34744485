// The asset bundle manager's dependency walk over a manifest read from the input. Property: it
// lists what a plain recursive walk lists, in the same order, for every bundle of the manifest
// and for one it does not list.

#include "resources/bundle_dependencies.h"
#include "engine/bundles/asset_bundle_manifest.h"

#include "fuzz_support.h"

#include <cstdlib>
#include <map>

namespace {

using Names = std::vector<std::string>;

// The walk as it reads when written recursively (deep chains would overflow it, so the inputs
// are kept small).
void recursiveWalk(const std::string& name, Names& list,
                   const std::map<std::string, Names, std::less<>>& deps) {
  auto it = deps.find(name);
  if (it == deps.end() || it->second.empty()) return;
  Names fresh;
  for (const auto& d : it->second) {
    if (std::find(list.begin(), list.end(), d) == list.end()) fresh.push_back(d);
  }
  list.insert(list.end(), fresh.begin(), fresh.end());
  for (const auto& f : fresh) recursiveWalk(f, list, deps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  std::string error;
  auto manifest = engine::AssetBundleManifest::parse(fuzz::textOf(data, size), "m", "m", error);
  if (!manifest) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  std::map<std::string, Names, std::less<>> deps;
  for (const auto& b : manifest->bundles()) deps.emplace(b.name, b.dependencies);
  const Game::DependencyLookup lookup = [&](const std::string& name) -> const Names* {
    auto it = deps.find(name);
    return it == deps.end() ? nullptr : &it->second;
  };
  Names starts = manifest->allAssetBundles();
  starts.push_back("not listed");
  for (const auto& start : starts) {
    Names walked{start}, expected{start};
    Game::AppendDependenciesDeep(start, walked, lookup);
    recursiveWalk(start, expected, deps);
    if (walked != expected) std::abort();
  }
  return 0;
}
