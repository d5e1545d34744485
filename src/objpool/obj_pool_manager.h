#pragma once
// Game::ObjPool::ObjPoolManager: one pool of plain scene objects per template, keyed by the
// template's name, for the whole scene (a StageSingleton, hidden from the hierarchy). Every
// pool parks its idle objects under "pool_" + template name, under the scene's "[ObjPools]"
// object. A pool is made on first use and grows one object at a time without a cap. A clone
// goes back to the pool of its name without "(Clone)". Templates load by resource path
// through the ResourceManager.

#include "core/stage_singleton.h"
#include "objpool/object_pool.h"
#include "objpool/pool_template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Game::ObjPool {

class ObjPoolManager : public StageSingleton<ObjPoolManager> {
  ENGINE_COMPONENT(ObjPoolManager)

 public:
  using Pool = Core::ObjectPool<>;

  // Destroys every pool's objects; the holder objects stay.
  void Clear();

  void PreInitPool(std::string_view prefabPath, int initCount);
  void PreInitPool(const PoolTemplate& prefab, int initCount);
  // A pooled clone, active, under its pool's idle parent; null when the template is absent.
  engine::GameObject* TakeOut(std::string_view prefabPath);
  engine::GameObject* TakeOut(const PoolTemplate& prefab);
  // False for null, for an object no pool handed out, and for one already back.
  bool PutBack(engine::GameObject* obj);
  // `objName` names the pool (the object's own name when empty); "(Clone)" at its end is
  // ignored.
  bool PutBack(engine::GameObject* obj, std::string_view objName);
  Pool* GetPool(std::string_view objectName);
  Pool* CreateNewPool(const PoolTemplate& prefab, bool preInit, int preInitCount);
  PoolTemplate LoadPrefab(std::string_view prefabPath);

  // The "[ObjPools]" object the pools' holders hang under.
  static engine::GameObject* poolsHolder() { return m_PoolsHolder.get(); }

 protected:
  void OnInit() override;

 private:
  static inline engine::Ref<engine::GameObject> m_PoolsHolder;
  std::map<std::string, std::unique_ptr<Pool>, std::less<>> m_PoolDic;
};

}  // namespace Game::ObjPool
