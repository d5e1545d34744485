/*
 * Lends out clones of templates from pools kept by template name. TakeOut() goes from the template
 * to its name to the pool, which it makes if there is none; PutBack() finds the pool again from
 * the object's name, so an object renamed while out must be returned with the pool's name given.
 * The pools' idle parents hang under one static holder, which OnInit() finds or creates.
 */
#include "objpool/obj_pool_manager.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "objpool/pool_map.h"
#include "resources/resource_manager.h"

namespace Game::ObjPool {

ENGINE_DESCRIBE(ObjPoolManager) {}

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

void ObjPoolManager::OnInit() {
  engine::Scene& scene = *gameObject().scene();
  engine::GameObject* holder = scene.find("[ObjPools]");
  if (!holder) holder = &scene.createObject("[ObjPools]");
  m_PoolsHolder = holder;
  gameObject().setHiddenInHierarchy(true);
}

PoolTemplate ObjPoolManager::LoadPrefab(std::string_view prefabPath) {
  return ResourceManager::Instance()->Load<engine::Template>(prefabPath);
}

ObjPoolManager::Pool* ObjPoolManager::CreateNewPool(const PoolTemplate& prefab, bool preInit,
                                                    int preInitCount) {
  if (!prefab) {
    engine::log::info("ObjPoolManager : CreateNewPool() : prefab is null!");
    return nullptr;
  }
  if (!m_PoolsHolder) OnInit();  // the holder went with a scene load
  const std::string name = prefab.name();
  auto& idle = gameObject().scene()->createObject("pool_" + name);
  idle.transform().setParent(&m_PoolsHolder->transform(), true);
  // The step of 1 makes an empty pool clone one object per Pop(). The cap of -1 is raised to 0 by
  // the pool, which means no cap.
  auto pool = std::make_unique<Pool>(prefab, 1, &idle.transform(), -1);
  if (preInit) pool->Alloc(preInitCount);
  // Taken before the move below leaves `pool` null.
  Pool* made = pool.get();
  // Replaces a pool of the same name, which makes pointers from an earlier GetPool() invalid; the
  // callers here check GetPool() first.
  m_PoolDic.insert_or_assign(name, std::move(pool));
  return made;
}

ObjPoolManager::Pool* ObjPoolManager::GetPool(std::string_view objectName) {
  if (objectName.empty()) return nullptr;
  return poolIn(m_PoolDic, objectName);
}

void ObjPoolManager::PreInitPool(std::string_view prefabPath, int initCount) {
  PreInitPool(LoadPrefab(prefabPath), initCount);
}

void ObjPoolManager::PreInitPool(const PoolTemplate& prefab, int initCount) {
  // An existing pool is left as it is, even if it holds fewer than `initCount` objects.
  if (prefab && !GetPool(prefab.name())) CreateNewPool(prefab, true, initCount);
}

engine::GameObject* ObjPoolManager::TakeOut(std::string_view prefabPath) {
  return TakeOut(LoadPrefab(prefabPath));
}

engine::GameObject* ObjPoolManager::TakeOut(const PoolTemplate& prefab) {
  if (!prefab) return nullptr;
  // The name alone decides: a second template of the same name gets clones of the first.
  Pool* pool = GetPool(prefab.name());
  // The count has no effect while preInit is false; Pop() then makes the first clone.
  if (!pool) pool = CreateNewPool(prefab, false, 1);
  return pool ? pool->Pop() : nullptr;
}

bool ObjPoolManager::PutBack(engine::GameObject* obj) {
  return PutBack(obj, {});
}

bool ObjPoolManager::PutBack(engine::GameObject* obj, std::string_view objName) {
  if (!obj) return false;
  std::string_view name = objName.empty() ? std::string_view(obj->name()) : objName;
  // "Coin(Clone)" leads to the pool "Coin". One suffix is cut, from a given `objName` too.
  if (name.ends_with(kCloneSuffix)) name.remove_suffix(kCloneSuffix.size());
  Pool* pool = GetPool(name);
  // Push() accepts only an object this pool has out, so a second return, or a stranger with a
  // matching name, gives false.
  return pool && pool->Push(obj);
}

void ObjPoolManager::Clear() {
  clearPools(m_PoolDic);
}

}  // namespace Game::ObjPool
