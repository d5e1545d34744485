/*
 * Loads assets by path and shares the results through a cache of weak references. A synchronous
 * load tries the cache, then an open bundle, then the resource store. An asynchronous one tries
 * the cache, then joins a load in flight for the same path, and otherwise starts a new one, whose
 * first callback fills the cache and ends the in-flight entry.
 */
#include "resources/resource_manager.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/type_builder.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_paths.h"

namespace Game {

void ResourceManager::OnInit() {
  gameObject().setPersistent(true);
  gameObject().setHiddenInHierarchy(true);
}

// Opens nothing itself: a path without a config entry and a bundle that is not open both give
// null, which sends LoadAsset on to the store.
ResourceManager::AssetPtr ResourceManager::GetAssetFromBundle(engine::AssetKind kind,
                                                              std::string_view pathInResources) {
  std::optional<std::string> name;
  if (!AssetBundleManager::Instance()->TryGetAssetBundleName(pathInResources, name)) {
    return nullptr;
  }
  auto bundle = AssetBundleManager::Instance()->GetAssetBundle(*name);
  if (!bundle) return nullptr;
  // The whole path: a bundle holding two assets of one file name in different folders tells
  // them apart by it.
  return bundle->loadAsset(kind, pathInResources);
}

ResourceManager::AssetPtr ResourceManager::Cached(std::string_view path) {
  auto it = m_AssetsDic.find(path);
  if (it == m_AssetsDic.end()) return nullptr;
  if (AssetPtr asset = it->second.lock()) return asset;
  // The dead entry has to go, because LoadAsset stores its new asset with emplace, which leaves an
  // existing key untouched.
  m_AssetsDic.erase(it);
  return nullptr;
}

ResourceManager::AssetPtr ResourceManager::LoadAsset(engine::AssetKind kind,
                                                     std::string_view path) {
  if (path.empty()) return nullptr;
  if (AssetPtr asset = Cached(path)) return asset;
  AssetPtr asset = GetAssetFromBundle(kind, path);
  if (!asset) {
    auto& store = engine().resources();
    // The store is asked without the extension, but the cache key is the path as given, so "a.png"
    // and "a" are cached apart.
    std::string storePath = ResourcePaths::WithoutExtension(path);
    // A missing asset is an answer here, not a fault: the store is not asked to report it.
    if (!store.exists(kind, storePath)) return nullptr;
    asset = store.load(kind, storePath);
    if (!asset) return nullptr;
  }
  m_AssetsDic.emplace(std::string(path), asset);
  return asset;
}

void ResourceManager::LoadAsync(std::string_view path, std::function<void(AssetPtr)> onFinish,
                                ProgressCallback onProgress) {
  LoadAssetAsync(
      path, [](const AssetPtr& a) { return a; }, std::move(onFinish), std::move(onProgress));
}

void ResourceManager::LoadAssetAsync(std::string_view path,
                                     std::function<AssetPtr(const AssetPtr&)> convert,
                                     std::function<void(AssetPtr)> onFinish,
                                     ProgressCallback onProgress) {
  if (path.empty()) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  if (AssetPtr asset = Cached(path)) {
    if (onProgress) onProgress(1.0f);
    if (onFinish) onFinish(convert(asset));
    return;
  }
  // Each joined request applies its own conversion to the loaded asset, so requests for different
  // types can share one load. Its callback runs after the first request's, when the cache is
  // already filled.
  if (auto it = m_LoadingAssetDic.find(path); it != m_LoadingAssetDic.end()) {
    it->second->AddCallback(
        [convert, onFinish = std::move(onFinish)](AssetPtr asset) {
          if (onFinish) onFinish(convert(asset));
        },
        std::move(onProgress));
    return;
  }
  auto info = std::make_shared<AssetLoadInfo>(std::string(path));
  engine::Ref<ResourceManager> self(this);
  info->AddCallback(
      [self, key = std::string(path), convert, onFinish = std::move(onFinish)](AssetPtr asset) {
        // A null result is not cached, so a later request tries again. The in-flight entry is
        // erased before onFinish runs; otherwise a callback asking for the same path could join a
        // load that is already finishing. The manager may be gone by then, and onFinish is called
        // all the same.
        AssetPtr result = convert(asset);
        if (self) {
          if (result) self->m_AssetsDic.insert_or_assign(key, result);
          self->m_LoadingAssetDic.erase(key);
        }
        if (onFinish) onFinish(result);
      },
      std::move(onProgress));
  // Registered before the routine starts, so that the erase in the finish callback cannot come
  // before the entry it removes.
  m_LoadingAssetDic.emplace(std::string(path), info);
  startRoutine(info->LoadAssetAsync());
}

void ResourceManager::LoadMultiAsync(std::shared_ptr<const LoadInfo> loadInfo,
                                     std::function<void()> onAllFinish,
                                     ProgressCallback onTotalProgress) {
  if (!loadInfo || loadInfo->empty()) return;
  std::vector<std::string> paths;
  paths.reserve(loadInfo->size());
  for (const auto& [path, _] : *loadInfo) paths.push_back(path);
  auto loader = std::make_shared<MultiAssetLoader>(std::move(paths), this);
  loader->LoadAssetsAsync(
      [loadInfo](const std::string& path, AssetPtr asset) {
        auto it = loadInfo->find(path);
        if (it != loadInfo->end() && it->second) it->second(std::move(asset));
      },
      std::move(onAllFinish), std::move(onTotalProgress));
}

void ResourceManager::Clear() {
  // Dropping the entries would not be enough, since a running routine holds its own reference to
  // its load; the flag is what ends it.
  for (auto& [_, info] : m_LoadingAssetDic) info->Abort();
  m_LoadingAssetDic.clear();
  m_AssetsDic.clear();
}

}  // namespace Game

ENGINE_DESCRIBE(Game::ResourceManager) {}
