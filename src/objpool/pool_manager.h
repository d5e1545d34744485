#pragma once
// Game::ObjPool::PoolManager: one pool of pooled components (IPoolObject) per template
// resource path, keyed by a 32-bit id made from the path, for the whole scene (a
// StageSingleton). A pool is sized by the template's own component (made in advance, growth
// step, cap) and parks its idle objects under "pool_" + template name below the manager. Each
// object handed out carries a PoolContext with its pool's id and a way back, so it can return
// itself: obj->poolContext()->putback(obj).

#include "core/stage_singleton.h"
#include "objpool/i_pool_object.h"
#include "objpool/object_pool.h"
#include "objpool/pool_template.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace Game::ObjPool {

class PoolManager : public StageSingleton<PoolManager> {
  ENGINE_COMPONENT(PoolManager)

 public:
  using Pool = Core::ObjectPool<IPoolObject>;

  // Destroys every pool's objects; the holder objects stay.
  void Clear();
  void PreInitPool(std::string_view prefabPath);
  // An object of the template at the path, active, with its context set; null when the
  // template is missing or lacks an IPoolObject, or when its pool is at its cap.
  IPoolObject* TakeOut(std::string_view prefabPath);
  // False for null, for an object without a context or from no pool, and for one already
  // back.
  bool PutBack(IPoolObject* obj);
  Pool* GetPool(std::int32_t poolId);
  Pool* CreateNewPool(std::int32_t poolId, std::string_view prefabPath, bool preInit);
  // The 32-bit FNV-1a hash of the path's bytes: the same in every run and on every device.
  // Two paths with the same hash share one pool. An empty path (no path) throws PoolError.
  static std::int32_t GeneratePoolId(std::string_view prefabPath);
  PoolTemplate LoadPrefab(std::string_view prefabPath);

 protected:
  void OnInit() override;

 private:
  engine::Ref<engine::GameObject> m_PoolsHolder;
  std::map<std::int32_t, std::unique_ptr<Pool>> m_PoolsDic;
};

}  // namespace Game::ObjPool
