/*
 * Hands out and takes back pooled components, with the pools kept by an id hashed from the
 * template path. A pool that does not exist yet is built from its template on first use. TakeOut
 * writes the id into the object's context and PutBack reads it there, so a return needs no path.
 * OnInit has to run before a pool is made, since new holders are parented under m_PoolsHolder.
 */
#include "objpool/pool_manager.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "objpool/pool_map.h"
#include "resources/resource_manager.h"

#include <fmt/format.h>

namespace Game::ObjPool {

ENGINE_DESCRIBE(PoolManager) {}

void PoolManager::OnInit() {
  m_PoolsHolder = &gameObject();
}

PoolTemplate PoolManager::LoadPrefab(std::string_view prefabPath) {
  return ResourceManager::Instance()->Load<engine::Template>(prefabPath);
}

std::int32_t PoolManager::GeneratePoolId(std::string_view prefabPath) {
  if (prefabPath.empty()) throw PoolError("PoolManager : GeneratePoolId() : prefabPath == null!");
  // Unsigned arithmetic wraps modulo 2^32, as the hash needs: "a" gives (2166136261 ^ 97) *
  // 16777619 = 0xE40C292C, which becomes a negative id.
  std::uint32_t hash = 2166136261u;
  for (char c : prefabPath) {
    // Without the cast, bytes above 0x7F would sign-extend where char is signed and change the id.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

PoolManager::Pool* PoolManager::CreateNewPool(std::int32_t poolId, std::string_view prefabPath,
                                              bool preInit) {
  const PoolTemplate prefab = LoadPrefab(prefabPath);
  if (!prefab) {
    engine::log::info(fmt::format(
        "PoolManager : CreateNewPool() : prefab is null! prefabPath = {0}", prefabPath));
    return nullptr;
  }
  const IPoolObject* pooled = prefab.root()->getComponent<IPoolObject>();
  if (!pooled) {
    engine::log::info(
        fmt::format("PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = {0}",
                    prefabPath));
    return nullptr;
  }
  auto& idle = gameObject().scene()->createObject("pool_" + prefab.name());
  idle.transform().setParent(&m_PoolsHolder->transform(), true);
  auto pool = std::make_unique<Pool>(prefab, pooled->IncreaseCountInPool(), &idle.transform(),
                                     pooled->MaxCountInPool());
  if (preInit) pool->Alloc(pooled->PreInitCountInPool());
  Pool* made = pool.get();
  // Replaces and destroys a pool already stored under this id, so the callers here ask GetPool
  // first.
  m_PoolsDic.insert_or_assign(poolId, std::move(pool));
  return made;
}

PoolManager::Pool* PoolManager::GetPool(std::int32_t poolId) {
  return poolIn(m_PoolsDic, poolId);
}

void PoolManager::PreInitPool(std::string_view prefabPath) {
  const std::int32_t id = GeneratePoolId(prefabPath);
  // An existing pool is left as it is, not topped up.
  if (!GetPool(id)) CreateNewPool(id, prefabPath, true);
}

IPoolObject* PoolManager::TakeOut(std::string_view prefabPath) {
  const std::int32_t poolId = GeneratePoolId(prefabPath);
  Pool* pool = GetPool(poolId);
  if (!pool) pool = CreateNewPool(poolId, prefabPath, false);
  if (!pool) return nullptr;
  IPoolObject* obj = pool->Pop();
  if (!obj) return nullptr;
  auto context = obj->poolContext();
  if (!context) {
    context = std::make_shared<PoolContext>();
    obj->setPoolContext(context);
  }
  // Both fields are set at each take, because PutBack empties putback while the context stays with
  // the object.
  context->poolId = poolId;
  // The way back holds the manager by handle: a context that outlives it returns false.
  context->putback = [manager = engine::Ref<PoolManager>(this)](IPoolObject* back) {
    return manager && manager->PutBack(back);
  };
  return obj;
}

bool PoolManager::PutBack(IPoolObject* obj) {
  if (!obj) return false;
  const auto context = obj->poolContext();
  if (!context) return false;
  Pool* pool = GetPool(context->poolId);
  if (!pool || !pool->Push(obj)) return false;
  context->putback = nullptr;
  return true;
}

void PoolManager::Clear() {
  clearPools(m_PoolsDic);
}

}  // namespace Game::ObjPool
