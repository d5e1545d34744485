#pragma once
// A window's own pools: one per object template, their idle objects parked under the
// window's "[UIPoolSet]" object, so they go with the window. Pooled objects carry a component
// implementing IPoolObject, which sizes the pool, and get a PoolContext naming their pool and
// the way back into it.

#include "engine/assets.h"
#include "engine/game_object.h"
#include "objpool/i_pool_object.h"
#include "objpool/object_pool.h"

#include <map>
#include <memory>
#include <string>

namespace Game::UI {
class BaseWindow;
}

namespace Game::UI::Core {

class UIPoolSet {
 public:
  using Pool = ObjPool::Core::ObjectPool<ObjPool::IPoolObject>;
  using Prefab = std::shared_ptr<const engine::Template>;

  explicit UIPoolSet(BaseWindow& window);
  UIPoolSet(const UIPoolSet&) = delete;
  UIPoolSet& operator=(const UIPoolSet&) = delete;

  // Destroys every pool's objects and forgets the pools; the holder stays.
  void Clear();
  // Makes the template's pool with its pre-initialised objects, unless it has one.
  void PreInitPool(const std::string& prefabPath);
  void PreInitPool(const Prefab& prefab);
  // An object of the template's pool (made without pre-allocation when there is none yet);
  // nullptr without a template, or when the template has no IPoolObject.
  ObjPool::IPoolObject* TakeOut(const std::string& prefabPath);
  ObjPool::IPoolObject* TakeOut(const Prefab& prefab);
  // Back into the pool its context names; false when this set has no such pool. The way back
  // an object carries does the same, and returns false once the window is gone.
  bool PutBack(ObjPool::IPoolObject* obj);
  void PutBackAll();

  Pool* GetPool(int poolId);
  Pool* CreateNewPool(int poolId, const Prefab& prefab, bool preInit);
  // One id per template object; throws ObjPool::PoolError for none.
  static int GeneratePoolId(const engine::Template* obj);
  static Prefab LoadPrefab(const std::string& prefabPath);

 private:
  // The window the set belongs to and dies with: a way back handed out reads it first.
  engine::Ref<BaseWindow> m_Window;
  engine::Ref<engine::GameObject> m_PoolsHolder;
  std::map<int, std::unique_ptr<Pool>> m_PoolsDic;
};

}  // namespace Game::UI::Core
