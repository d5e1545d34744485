/*
 * Opens the bundles needed at start and reports what is absent. A routine on the bundle manager
 * loads all but the level bundles, waits for them, then checks every known name: level bundles by
 * whether their file can be read, the others by whether they are open. The names that fail go to
 * LevelSource and into one warning. openBundlesBeforeTheScene drives that routine to its end by
 * running frames itself.
 */
#include "app/bundle_startup.h"

#include "engine/bundles/url_loader.h"
#include "engine/log.h"
#include "game/modes/level_source.h"
#include "resources/asset_bundle_manager.h"
#include "resources/asset_config.h"
#include "resources/resource_define.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

namespace {

bool readable(Game::AssetBundleManager& bundles, const std::string& name) {
  std::string error;
  return engine::UrlLoader::readable(
      Game::ResourceDefine::MakeStreamingAssetsPathForWWW(bundles.GetPath(name)), error);
}

// "UIPrefabs (6 files), GameObject/Level (120 files)": the folders the bundles' files are in.
std::string whatIsIn(const std::set<std::string>& bundles,
                     const std::vector<Game::AssetConfig>& config) {
  std::map<std::string, int> files;
  for (const auto& entry : config) {
    if (!bundles.contains(entry.bundleName)) continue;
    // The folder is the part before the last slash: "GameObject/Level/a" counts under
    // "GameObject/Level", and a path with no slash under the empty name, printed as the store's
    // top.
    const auto slash = entry.pathInResources.rfind('/');
    ++files[slash == std::string::npos ? "" : entry.pathInResources.substr(0, slash)];
  }
  std::vector<std::string> parts;
  for (const auto& [folder, count] : files) {
    parts.push_back(fmt::format("{} ({} file{})", folder.empty() ? "the store's top" : folder,
                                count, count == 1 ? "" : "s"));
  }
  return parts.empty() ? "nothing the asset config names" : fmt::to_string(fmt::join(parts, ", "));
}

// The list must be in ascending order; on an unsorted one the binary search can miss a name that
// is there.
bool contains(const std::vector<std::string>& sorted, const std::string& name) {
  return std::binary_search(sorted.begin(), sorted.end(), name);
}

// Made outside the routine below: GCC 12 mishandles lambdas that capture inside a coroutine.
std::function<bool(const std::string&)> noneOf(std::vector<std::string> sorted) {
  // The function owns its copy of the list, so it stays valid however long the loading keeps it.
  return [sorted = std::move(sorted)](const std::string& name) { return !contains(sorted, name); };
}

engine::Routine openAndCheck(Game::AssetBundleManager* bundles, LevelSource* levels) {
  const std::vector<std::string> levelBundles = levels->LevelBundles();
  // The checks below must come after this wait: a bundle still loading could be taken for a
  // missing one.
  co_yield engine::waitFor(bundles->LoadAssetBundlesWhere(noneOf(levelBundles)));

  // Every bundle the game knows of: the manifest's, and those the asset config names (all of
  // them when the manifest itself is missing).
  const auto config =
      Game::AssetConfigTools::LoadAssetBundleConfig().value_or(std::vector<Game::AssetConfig>{});
  // A set, so a bundle named by many config entries, or by the manifest as well, is checked and
  // reported once.
  std::set<std::string> known;
  for (const auto& entry : config) known.insert(entry.bundleName);
  const auto names = bundles->GetAllBundleNames();
  if (names) known.insert(names->begin(), names->end());

  std::vector<std::string> missing;
  if (!names) missing.push_back(Game::ResourceDefine::ManifestBundleName() + " (the manifest)");
  // Kept apart from the missing list because that one also holds the manifest's label, which is
  // text for the warning and not a bundle name to hand to LevelSource.
  std::set<std::string> lost;
  for (const auto& name : known) {
    // The levels' bundles are opened when needed: here only their files are looked for.
    const bool there = contains(levelBundles, name) ? readable(*bundles, name)
                                                    : bundles->GetAssetBundle(name) != nullptr;
    if (there) continue;
    lost.insert(name);
    missing.push_back(name);
  }
  if (missing.empty()) co_return;
  levels->SetMissing({lost.begin(), lost.end()});
  engine::log::warningf(
      "asset bundles missing or damaged in \"{}\": {}; not there: {}; a level of a missing "
      "bundle is skipped",
      Game::ResourceDefine::AssetBundleDataPath(), fmt::join(missing, ", "),
      whatIsIn(lost, config));
}

}  // namespace

engine::RoutineHandle startLoadingBundles() {
  auto* bundles = Game::AssetBundleManager::Instance();
  return bundles->startRoutine(openAndCheck(bundles, LevelSource::Instance()));
}

void openBundlesBeforeTheScene(engine::Engine& engine) {
  // Blocks the caller until the routine ends. The frames have to be run here because the routine
  // advances only with them; a time step of 0 keeps game time still.
  const engine::RoutineHandle opening = startLoadingBundles();
  while (opening.running()) engine.frame(0);
}

}  // namespace app
