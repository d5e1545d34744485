/*
 * Loads asset bundles one by one through the engine's URL loader and records which bundle holds
 * which resource path. Control runs from the manifest to the dependency table to the bundles: the
 * manifest supplies all bundle names and their dependencies, and the opened bundles end up in
 * m_AssetBundlesDic, the only place GetAssetBundle looks. Disk work runs in routines that report
 * through callbacks, so results exist only once the callback has run. The path-to-bundle table
 * comes from a separate config read in OnInit and needs no manifest.
 */
#include "resources/asset_bundle_manager.h"

#include "engine/bundles/url_loader.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/type_builder.h"
#include "resources/bundle_dependencies.h"
#include "resources/resource_define.h"
#include "resources/resource_paths.h"

#include <algorithm>
#include <unordered_set>

namespace Game {

void AssetBundleManager::OnInit() {
  gameObject().setPersistent(true);
  gameObject().setHiddenInHierarchy(true);
  InitAssetConfig();
}

engine::Routine AssetBundleManager::LoadAllAssetBundles() {
  return LoadAssetBundlesWhere({});
}

// An empty `wanted` selects every name in the manifest. The filter applies only to the names asked
// for: dependencies of a selected bundle are loaded even when `wanted` would reject them.
engine::Routine AssetBundleManager::LoadAssetBundlesWhere(
    std::function<bool(const std::string&)> wanted) {
  engine::log::info("初始化 AssetBundle 的依赖");
  // Shared between this routine and the callbacks, so the flag stays alive whichever of them ends
  // first.
  auto done = std::make_shared<bool>(false);
  InitDependencies([this, done, wanted = std::move(wanted)] {
    if (m_ManifestBundle) {
      std::vector<std::string> names;
      // InitDependencies sets m_AllBundleNames before it calls back whenever there is a manifest,
      // so the pointer is filled here.
      for (const auto& name : *m_AllBundleNames) {
        if (!wanted || wanted(name)) names.push_back(name);
      }
      engine::log::infof("开始加载 AssetBundle, count = {0}", names.size());
      LoadAssetBundles(names, true, [done] { *done = true; });
    } else {
      engine::log::info("AssetBundleManifest 获取失败");
      *done = true;
    }
  });
  // The caller hosts this routine, so it checks that the manager is still there.
  engine::Ref<AssetBundleManager> self(this);
  // Each path through the callback must set the flag, the missing manifest included, or this loop
  // would never end. After each frame `self` is tested before any member is touched again.
  while (!*done) {
    co_yield engine::nextFrame();
    if (!self) co_return;
  }
  // Counts the whole table, with dependencies and bundles from earlier loads, so it can differ
  // from the count logged at the start.
  engine::log::infof("AssetBundle 加载完毕, count = {0}", m_AssetBundlesDic.size());
}

AssetBundleManager::Bundle AssetBundleManager::GetAssetBundle(
    std::string_view assetBundleName) const {
  if (assetBundleName.empty()) return nullptr;
  auto it = m_AssetBundlesDic.find(assetBundleName);
  return it == m_AssetBundlesDic.end() ? nullptr : it->second;
}

void AssetBundleManager::LoadAssetBundles(const std::vector<std::string>& assetBundleNames,
                                          bool includeDepends, std::function<void()> onFinish) {
  if (assetBundleNames.empty()) {
    if (onFinish) onFinish();
    return;
  }
  std::vector<std::string> names;
  if (includeDepends) {
    // Keeps the first occurrence of each name. If a needs c, and a and c are both requested, c is
    // listed once.
    std::unordered_set<std::string> merged;
    auto add = [&](const std::string& name) {
      if (merged.insert(name).second) names.push_back(name);
    };
    for (const auto& name : assetBundleNames) {
      add(name);
      std::optional<std::vector<std::string>> deep;
      GetAllDependenciesDeep(name, deep);
      for (const auto& d : *deep) add(d);
    }
  } else {
    names = assetBundleNames;
  }
  // Must come before the paths are built: names[i] and paths[i] describe the same bundle, and the
  // callback relies on that pairing.
  std::erase_if(names, [this](const std::string& name) { return m_AssetBundlesDic.count(name); });
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const auto& name : names) paths.push_back(GetPath(name));
  LoadBundlesFromDisk(
      paths, [this, names, paths, onFinish = std::move(onFinish)](const BundlesByPath* opened) {
        // Null when nothing was left to load; onFinish still runs then.
        if (opened) {
          for (std::size_t i = 0; i < paths.size(); ++i) {
            auto it = opened->find(paths[i]);
            // Checked again because another load may have stored the same bundle while this one
            // was waiting; the stored one stays.
            if (it != opened->end() && !m_AssetBundlesDic.count(names[i])) {
              m_AssetBundlesDic.emplace(names[i], it->second);
            }
          }
        }
        if (onFinish) onFinish();
      });
}

void AssetBundleManager::InitDependencies(std::function<void()> onFinish) {
  LoadManifest([this, onFinish = std::move(onFinish)](const Manifest& manifest) {
    if (manifest) {
      auto names = manifest->allAssetBundles();
      for (const auto& name : names) {
        if (!m_DependenciesDic.count(name)) {
          // A bundle without a dependency list gets an empty one, so GetDependencies returns null
          // only for an empty or unknown name.
          m_DependenciesDic.emplace(
              name, manifest->allDependencies(name).value_or(std::vector<std::string>{}));
        }
      }
      m_AllBundleNames = std::make_shared<const std::vector<std::string>>(std::move(names));
    }
    if (onFinish) onFinish();
  });
}

// Once a manifest is held, the callback runs at once, inside this call. A failed load leaves
// m_ManifestBundle null, so the next call tries the disk again.
void AssetBundleManager::LoadManifest(std::function<void(Manifest)> onFinish) {
  if (m_ManifestBundle) {
    if (onFinish) onFinish(m_ManifestBundle);
    return;
  }
  std::string manifestPath = GetPath(ResourceDefine::ManifestBundleName());
  LoadBundlesFromDisk({manifestPath}, [this, manifestPath, onFinish = std::move(onFinish)](
                                          const BundlesByPath* opened) {
    Manifest manifest;
    if (opened) {
      if (auto it = opened->find(manifestPath); it != opened->end()) {
        manifest = it->second->loadAsset<engine::AssetBundleManifest>(
            engine::bundle_format::kManifestAsset);
      }
    }
    m_ManifestBundle = manifest;
    if (onFinish) onFinish(manifest);
  });
}

void AssetBundleManager::GetAllDependenciesDeep(
    const std::string& assetBundleName,
    std::optional<std::vector<std::string>>& dependsList) const {
  // An absent list is created with the bundle itself as its first entry; a list passed in is
  // extended without adding that name.
  if (!dependsList) {
    dependsList.emplace();
    if (!assetBundleName.empty()) dependsList->push_back(assetBundleName);
  }
  AppendDependenciesDeep(assetBundleName, *dependsList,
                         [this](const std::string& name) { return GetDependencies(name); });
}

const std::vector<std::string>* AssetBundleManager::GetDependencies(
    std::string_view assetBundleName) const {
  if (assetBundleName.empty()) return nullptr;
  auto it = m_DependenciesDic.find(assetBundleName);
  return it == m_DependenciesDic.end() ? nullptr : &it->second;
}

void AssetBundleManager::LoadBundlesFromDisk(
    std::vector<std::string> paths, std::function<void(const BundlesByPath*)> onFinishLoad) {
  startRoutine(_LoadBundlesFromDisk(std::move(paths), std::move(onFinishLoad)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine AssetBundleManager::_LoadBundlesFromDisk(
    std::vector<std::string> paths, std::function<void(const BundlesByPath*)> onFinishLoad) {
  if (paths.empty() || !onFinishLoad) {
    if (onFinishLoad) onFinishLoad(nullptr);
    co_return;
  }
  BundlesByPath opened;
  for (const auto& path : paths) {
    // Only opened paths are remembered, so a repeated path that failed before is tried again.
    if (path.empty() || opened.count(path)) continue;
    auto request = engine().urls().load(ResourceDefine::MakeStreamingAssetsPathForWWW(path));
    co_yield engine::waitFor(request);
    // A bundle that cannot be had is skipped; the engine has named a damaged one.
    if (!request->error()) {
      if (auto bundle = request->assetBundle()) opened.emplace(path, std::move(bundle));
    }
  }
  // The map is local to this routine: the callback must copy out what it wants to keep and not
  // store the pointer.
  onFinishLoad(&opened);
}

// Adds a slash only where one is missing: base "data" or "data/" with "ui" both give "data/ui".
std::string AssetBundleManager::GetPath(std::string_view bundleName) const {
  std::string path = ResourceDefine::AssetBundleDataPath();
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(bundleName);
}

void AssetBundleManager::InitAssetConfig() {
  auto entries = AssetConfigTools::LoadAssetBundleConfig();
  if (!entries) return;
  for (const auto& e : *entries) m_AssetConfigList.push_back(e);
  // emplace keeps the first entry for a repeated path, which matches the first-match scan over the
  // list.
  for (const auto& e : m_AssetConfigList) m_AssetConfigDic.emplace(e.pathInResources, e);
}

// A path with an extension is looked up exactly. One without is compared with each entry's path
// stripped of its extension, in config order: "ui/icon" finds whichever of "ui/icon.png" and
// "ui/icon.mat" is listed first. On false, `bundleName` is absent.
bool AssetBundleManager::TryGetAssetBundleName(std::string_view pathInResources,
                                               std::optional<std::string>& bundleName) const {
  bundleName.reset();
  if (pathInResources.empty()) return false;
  if (ResourcePaths::Extension(pathInResources).empty()) {
    for (const auto& e : m_AssetConfigList) {
      if (ResourcePaths::WithoutExtension(e.pathInResources) == pathInResources) {
        bundleName = e.bundleName;
        return true;
      }
    }
    return false;
  }
  auto it = m_AssetConfigDic.find(pathInResources);
  if (it == m_AssetConfigDic.end()) return false;
  bundleName = it->second.bundleName;
  return true;
}

}  // namespace Game

ENGINE_DESCRIBE(Game::AssetBundleManager) {}
