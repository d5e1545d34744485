/*
 * Forwards each call to the shared ObjPoolManager; the path overloads first have that manager load
 * the template, so both kinds of caller meet in the same PreInitPool or TakeOut.
 */
#include "objpool/pool_helper.h"

#include "objpool/obj_pool_manager.h"

namespace Game {

using ObjPool::ObjPoolManager;

void PoolHelper::PreLoad(const ObjPool::PoolTemplate& prefab, int count) {
  ObjPoolManager::Instance()->PreInitPool(prefab, count);
}

void PoolHelper::PreLoad(std::string_view prefabPath, int count) {
  ObjPoolManager* manager = ObjPoolManager::Instance();
  manager->PreInitPool(manager->LoadPrefab(prefabPath), count);
}

engine::GameObject* PoolHelper::Pop(const ObjPool::PoolTemplate& prefab) {
  return ObjPoolManager::Instance()->TakeOut(prefab);
}

engine::GameObject* PoolHelper::Pop(std::string_view prefabPath) {
  ObjPoolManager* manager = ObjPoolManager::Instance();
  return manager->TakeOut(manager->LoadPrefab(prefabPath));
}

bool PoolHelper::Push(engine::GameObject* obj) {
  ObjPoolManager* manager = ObjPoolManager::InstanceNotAutoCreate();
  // The pointer is tested first because InstanceNotAutoCreate can give null, and PutBack must then
  // not be called.
  return manager && manager->PutBack(obj, {});
}

}  // namespace Game
