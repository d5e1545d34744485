#pragma once
// Game::ResourceManager: the framework's one entry point for loading assets by path. A
// synchronous load prefers an open asset bundle that the asset config names for the path and
// falls back to the resource store; an asynchronous load reads the resource store, reports
// progress every frame and joins requests for a path already loading; a multi-load combines
// several with one progress figure. Loaded assets are remembered by path until Clear(), as
// long as they live: the cache refers to them without keeping them (the resource store or the
// bundle that loaded them decides how long an unused asset stays decoded), and an asset gone
// meanwhile is loaded again. Main thread only; callbacks run inside the call when the answer
// is known, else in a routine step on the manager.

#include "core/stage_singleton.h"
#include "engine/asset_decoding.h"
#include "engine/routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class ResourceManager : public StageSingleton<ResourceManager> {
  ENGINE_COMPONENT(ResourceManager)
 public:
  using AssetPtr = std::shared_ptr<const engine::Asset>;
  using ProgressCallback = std::function<void(float)>;
  // Path -> what to call with its asset (null when it could not be loaded).
  using LoadInfo = std::map<std::string, std::function<void(AssetPtr)>>;

  // One asynchronous load from the resource store.
  class AssetLoadInfo : public std::enable_shared_from_this<AssetLoadInfo> {
   public:
    explicit AssetLoadInfo(std::string path) : m_Path(std::move(path)) {}
    // Appends the callbacks given; finish callbacks run in the order they were added.
    void AddCallback(std::function<void(AssetPtr)> onFinish, ProgressCallback onProgress);
    // Loads the asset of any kind at the path: reports progress every frame while the request
    // is below 0.9, then until it is done, then 1 and the finish callbacks. Ends without a
    // call once aborted.
    engine::Routine LoadAssetAsync();
    void Abort() { m_IsAbort = true; }

    const std::string& path() const { return m_Path; }
    float loadProgress() const { return m_LoadProgress; }
    bool aborted() const { return m_IsAbort; }

   private:
    static engine::Routine Run(std::shared_ptr<AssetLoadInfo> self);
    void ReportProgress(float progress);
    void CallFinish();

    std::string m_Path;
    AssetPtr m_Asset;
    float m_LoadProgress = 0;
    bool m_IsAbort = false;
    std::vector<std::function<void(AssetPtr)>> m_OnFinish;
    std::vector<ProgressCallback> m_OnProgress;
  };

  // A load of several paths with one total progress; every path weighs the same.
  class MultiAssetLoader : public std::enable_shared_from_this<MultiAssetLoader> {
   public:
    struct AssetLoadingInfo {
      std::string path;
      bool isFinished = false;
      float progress = 0;
    };

    MultiAssetLoader(std::vector<std::string> paths, engine::Component* host);
    void LoadAssetsAsync(std::function<void(const std::string&, AssetPtr)> onOneFinish,
                         std::function<void()> onAllFinish, ProgressCallback onTotalProgress);
    // Waits, a frame at a time, until every path has finished; then reports 1 unless the
    // total has reached it, and calls onAllFinish.
    engine::Routine _CheckLoading(std::function<void()> onAllFinish,
                                  ProgressCallback onTotalProgress);
    void ResetLoadingInfos();
    void RecordFinish(const std::string& currentFinishPath);
    void RecordProgress(const std::string& currentLoadingPath, float progress);

    float totalProgress() const { return m_TotalProgress; }
    bool allFinished() const { return m_IsAllFinish; }

   private:
    static engine::Routine CheckLoading(std::shared_ptr<MultiAssetLoader> self,
                                        std::function<void()> onAllFinish,
                                        ProgressCallback onTotalProgress);

    engine::Ref<engine::Component> m_Host;
    std::vector<std::string> m_Paths;
    std::map<std::string, AssetLoadingInfo> m_FinishedDic;
    bool m_IsAllFinish = false;
    float m_TotalProgress = 0;
  };

  // The asset at the path as T, or null: from the cache, an open bundle, or the store (which
  // is asked for the path without its extension). Nothing is logged for a missing asset.
  template <typename T>
  std::shared_ptr<const T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(LoadAsset(engine::assetKindOf<T>(), path));
  }

  // `onFinish` gets the asset as T (null when it could not be had); `onProgress` values from 0
  // to 1. Both may be empty; either may run before this returns.
  template <typename T>
  void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<const T>)> onFinish,
                 ProgressCallback onProgress = {}) {
    auto convert = [](const AssetPtr& a) -> AssetPtr {
      return std::dynamic_pointer_cast<const T>(a);
    };
    LoadAssetAsync(path, convert,
                   onFinish ? [onFinish = std::move(onFinish)](
                                  AssetPtr a) { onFinish(std::dynamic_pointer_cast<const T>(a)); }
                            : std::function<void(AssetPtr)>{},
                   std::move(onProgress));
  }
  // An asset of any kind.
  void LoadAsync(std::string_view path, std::function<void(AssetPtr)> onFinish,
                 ProgressCallback onProgress = {});

  // Loads every path of `loadInfo` (read when each path finishes, not copied); reports the
  // total progress and calls `onAllFinish` once all are done. Nothing happens for an empty one.
  void LoadMultiAsync(std::shared_ptr<const LoadInfo> loadInfo, std::function<void()> onAllFinish,
                      ProgressCallback onTotalProgress = {});

  // Stops every load in flight (their callbacks never run) and forgets the cache.
  void Clear();

  // The asset from the open bundle that the asset config names for the path, or null.
  template <typename T>
  std::shared_ptr<const T> GetFromAssetBundle(std::string_view pathInResources) {
    return std::dynamic_pointer_cast<const T>(
        GetAssetFromBundle(engine::assetKindOf<T>(), pathInResources));
  }

  // Whether an asynchronous load of the path is in flight.
  bool isLoading(std::string_view path) const {
    return m_LoadingAssetDic.find(path) != m_LoadingAssetDic.end();
  }

 protected:
  void OnInit() override;

 private:
  AssetPtr LoadAsset(engine::AssetKind kind, std::string_view path);
  AssetPtr GetAssetFromBundle(engine::AssetKind kind, std::string_view pathInResources);
  void LoadAssetAsync(std::string_view path, std::function<AssetPtr(const AssetPtr&)> convert,
                      std::function<void(AssetPtr)> onFinish, ProgressCallback onProgress);

  // Looks the path up in the cache: the asset, or null after forgetting one that has gone.
  AssetPtr Cached(std::string_view path);

  std::map<std::string, std::weak_ptr<const engine::Asset>, std::less<>> m_AssetsDic;
  std::map<std::string, std::shared_ptr<AssetLoadInfo>, std::less<>> m_LoadingAssetDic;
};

}  // namespace Game
