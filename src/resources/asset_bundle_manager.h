#pragma once
// Game::AssetBundleManager: opens the asset bundles that ship in the streaming-assets folder,
// with the bundles they depend on, and answers which open bundle carries a resource path.
// Bundles open one after another through the engine's URL loader and stay open for the life
// of the process. Main thread only.

#include "core/stage_singleton.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/asset_bundle_manifest.h"
#include "engine/routine.h"
#include "resources/asset_config.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class AssetBundleManager : public StageSingleton<AssetBundleManager> {
  ENGINE_COMPONENT(AssetBundleManager)
 public:
  using Bundle = std::shared_ptr<engine::AssetBundle>;
  using Manifest = std::shared_ptr<const engine::AssetBundleManifest>;
  // Bundle file path -> the bundle opened from it.
  using BundlesByPath = std::map<std::string, Bundle>;

  // Opens every bundle of the manifest; whoever owns start-up starts it and waits for it.
  engine::Routine LoadAllAssetBundles();
  // The same for the manifest's bundles that `wanted` takes (every one when it is empty), with
  // what they depend on; the others wait until they are asked for.
  engine::Routine LoadAssetBundlesWhere(std::function<bool(const std::string&)> wanted);

  // Every bundle name of the manifest (the manager's own array); nullptr before it is read.
  std::shared_ptr<const std::vector<std::string>> GetAllBundleNames() const {
    return m_AllBundleNames;
  }
  // The open bundle of that name, or nullptr.
  Bundle GetAssetBundle(std::string_view assetBundleName) const;

  // Opens the bundles (with everything they depend on when `includeDepends`) that are not
  // open yet; `onFinish` runs when the last has been tried, at once when none is left.
  void LoadAssetBundles(const std::vector<std::string>& assetBundleNames, bool includeDepends,
                        std::function<void()> onFinish);
  // Reads the manifest and records every bundle's dependencies; `onFinish` runs in any case.
  void InitDependencies(std::function<void()> onFinish);
  // The manifest, read once (a failed read is tried again next time); nullptr when missing.
  void LoadManifest(std::function<void(Manifest)> onFinish);
  // Appends the dependencies of `assetBundleName` not yet in the list, and theirs in turn.
  // An absent list is made first, holding the name itself (unless it is empty).
  void GetAllDependenciesDeep(const std::string& assetBundleName,
                              std::optional<std::vector<std::string>>& dependsList) const;
  // The manifest's dependencies of the bundle; nullptr for an empty or unlisted name.
  const std::vector<std::string>* GetDependencies(std::string_view assetBundleName) const;

  // Opens bundle files one after another (an empty path or one given twice is skipped) and
  // hands the ones that opened to `onFinishLoad`, nullptr when there was nothing to do.
  void LoadBundlesFromDisk(std::vector<std::string> paths,
                           std::function<void(const BundlesByPath*)> onFinishLoad);
  engine::Routine _LoadBundlesFromDisk(std::vector<std::string> paths,
                                       std::function<void(const BundlesByPath*)> onFinishLoad);

  // The file path of a bundle: AssetBundleDataPath() + name.
  std::string GetPath(std::string_view bundleName) const;
  void InitAssetConfig();
  // The bundle that carries the path. With an extension the config's path must match exactly;
  // without one, the first entry in file order whose path without its extension matches.
  bool TryGetAssetBundleName(std::string_view pathInResources,
                             std::optional<std::string>& bundleName) const;

 protected:
  void OnInit() override;

 private:
  Manifest m_ManifestBundle;
  std::shared_ptr<const std::vector<std::string>> m_AllBundleNames;
  std::map<std::string, std::vector<std::string>, std::less<>> m_DependenciesDic;
  std::map<std::string, Bundle, std::less<>> m_AssetBundlesDic;
  std::vector<AssetConfig> m_AssetConfigList;
  std::map<std::string, AssetConfig, std::less<>> m_AssetConfigDic;
};

}  // namespace Game
