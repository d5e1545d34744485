/*
 * Starts one manager load per path and gathers their callbacks in a table keyed by path. Progress
 * callbacks recompute the total from the table, and finish callbacks set a flag once every row is
 * finished. A routine on the host polls that flag each frame and makes the closing calls.
 */
#include "resources/resource_manager.h"

namespace Game {

ResourceManager::MultiAssetLoader::MultiAssetLoader(std::vector<std::string> paths,
                                                    engine::Component* host)
    : m_Host(host), m_Paths(std::move(paths)) {}

void ResourceManager::MultiAssetLoader::LoadAssetsAsync(
    std::function<void(const std::string&, AssetPtr)> onOneFinish,
    std::function<void()> onAllFinish, ProgressCallback onTotalProgress) {
  m_IsAllFinish = false;
  m_TotalProgress = 0;
  // The table needs a row for every path before the first load starts. A cached asset finishes
  // inside LoadAsync, and if its row were the only one, RecordFinish would take the whole set as
  // finished.
  ResetLoadingInfos();
  auto self = shared_from_this();
  for (const auto& path : m_Paths) {
    ResourceManager::Instance()->LoadAsync(
        path,
        [self, path, onOneFinish](AssetPtr asset) {
          if (onOneFinish) onOneFinish(path, std::move(asset));
          self->RecordFinish(path);
        },
        [self, path, onTotalProgress](float value) {
          self->RecordProgress(path, value);
          if (onTotalProgress) onTotalProgress(self->m_TotalProgress);
        });
  }
  // Without a host the loads still run, but no routine is started here to call onAllFinish.
  if (m_Host) {
    m_Host->startRoutine(CheckLoading(self, std::move(onAllFinish), std::move(onTotalProgress)));
  }
}

engine::Routine ResourceManager::MultiAssetLoader::_CheckLoading(std::function<void()> onAllFinish,
                                                                 ProgressCallback onTotalProgress) {
  return CheckLoading(shared_from_this(), std::move(onAllFinish), std::move(onTotalProgress));
}

engine::Routine ResourceManager::MultiAssetLoader::CheckLoading(
    std::shared_ptr<MultiAssetLoader> self, std::function<void()> onAllFinish,
    ProgressCallback onTotalProgress) {
  while (!self->m_IsAllFinish) co_yield engine::nextFrame();
  // A path can finish without reporting progress, as an empty one does. With the paths "" and "a"
  // the total stops at 0.5, and this step lifts it to 1.
  if (self->m_TotalProgress < 1.0f) {
    self->m_TotalProgress = 1.0f;
    if (onTotalProgress) onTotalProgress(1.0f);
  }
  if (onAllFinish) onAllFinish();
}

void ResourceManager::MultiAssetLoader::ResetLoadingInfos() {
  m_FinishedDic.clear();
  for (const auto& path : m_Paths) m_FinishedDic[path] = AssetLoadingInfo{path, false, 0.0f};
}

void ResourceManager::MultiAssetLoader::RecordFinish(const std::string& currentFinishPath) {
  m_FinishedDic[currentFinishPath].isFinished = true;
  bool all = true;
  for (const auto& [_, info] : m_FinishedDic) all = all && info.isFinished;
  if (all) m_IsAllFinish = true;
}

void ResourceManager::MultiAssetLoader::RecordProgress(const std::string& currentLoadingPath,
                                                       float progress) {
  m_FinishedDic[currentLoadingPath].progress = progress;
  // Single precision on purpose: three thirds add up to exactly 1.
  float weight = 1.0f / static_cast<float>(m_FinishedDic.size());
  // With four different paths, one at 1, one at 0.5 and two at 0, the total is 0.25 + 0.125 =
  // 0.375.
  float total = 0;
  for (const auto& path : m_Paths) total += weight * m_FinishedDic[path].progress;
  m_TotalProgress = total;
}

}  // namespace Game
