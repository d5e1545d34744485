/*
 * Drives a single load from the resource store as a routine that polls the request once a frame.
 * Callers who join later only add to the two callback lists, which the routine walks. Abort() just
 * sets a flag, read when the routine next resumes.
 */
#include "engine/engine.h"
#include "engine/resources.h"
#include "resources/resource_manager.h"

namespace Game {

void ResourceManager::AssetLoadInfo::AddCallback(std::function<void(AssetPtr)> onFinish,
                                                 ProgressCallback onProgress) {
  if (onFinish) m_OnFinish.push_back(std::move(onFinish));
  if (onProgress) m_OnProgress.push_back(std::move(onProgress));
}

engine::Routine ResourceManager::AssetLoadInfo::LoadAssetAsync() {
  return Run(shared_from_this());
}

void ResourceManager::AssetLoadInfo::ReportProgress(float progress) {
  m_LoadProgress = progress;
  // By index: a callback may add another to the list it is called from.
  for (std::size_t i = 0; i < m_OnProgress.size(); ++i) m_OnProgress[i](progress);
}

void ResourceManager::AssetLoadInfo::CallFinish() {
  for (std::size_t i = 0; i < m_OnFinish.size(); ++i) m_OnFinish[i](m_Asset);
}

// Taking the shared pointer by value puts it in the coroutine frame, so the load outlives its
// removal from the manager's map.
engine::Routine ResourceManager::AssetLoadInfo::Run(std::shared_ptr<AssetLoadInfo> self) {
  if (self->m_Asset) {
    self->CallFinish();
    co_return;
  }
  auto request = engine::Engine::current().resources().loadAsync(self->m_Path);
  self->m_LoadProgress = 0;
  self->m_IsAbort = false;
  while (!self->m_IsAbort && request->progress() < 0.9f) {
    self->ReportProgress(request->progress());
    co_yield engine::nextFrame();
  }
  for (;;) {
    if (self->m_IsAbort) co_return;
    if (request->isDone()) {
      self->m_Asset = request->asset();
      // After a last report of 0.95 this adds the closing 1; if 1 was already reported, it is not
      // sent twice.
      if (self->m_LoadProgress < 1.0f) self->ReportProgress(1.0f);
      self->CallFinish();
      co_return;
    }
    self->ReportProgress(request->progress());
    co_yield engine::nextFrame();
  }
}

}  // namespace Game
