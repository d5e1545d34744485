/*
 * Lends out pooled objects for one window, with a separate pool for each template, made on first
 * use. TakeOut turns the template into an id, finds or makes the pool, and stamps the object's
 * context with that id and a way back. PutBack reads the id from the context to reach the same
 * pool. The pools' objects sit under a holder parented to the window.
 */
#include "ui/core/ui_pool_set.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "objpool/pool_error.h"
#include "ui/base_window.h"
#include "ui/core/ui_template_loader.h"

namespace Game::UI::Core {

using ObjPool::IPoolObject;

namespace {

// The component on the template's root is read for the pool's counts; a template without one
// cannot be pooled.
ObjPool::IPoolObject* pooledComponentOf(const engine::Template& prefab) {
  return prefab.root().getComponent<IPoolObject>();
}

}  // namespace

UIPoolSet::UIPoolSet(BaseWindow& window) : m_Window(&window) {
  engine::Scene* scene = window.gameObject().scene();
  engine::GameObject& holder = scene->createObject("[UIPoolSet]");
  holder.transform().setParent(&window.transform(), false);
  m_PoolsHolder = &holder;
}

// The table is static and so shared by the sets of all windows. The size is read before the
// insertion: the first template gets 1, the second 2, and the first again still 1.
int UIPoolSet::GeneratePoolId(const engine::Template* obj) {
  if (!obj) throw ObjPool::PoolError("UIPoolSet : GeneratePoolId() : obj == null!");
  // Ids handed out in order of first sight: one per template object.
  static std::map<const engine::Template*, int> ids;
  auto [it, added] = ids.try_emplace(obj, static_cast<int>(ids.size()) + 1);
  return it->second;
}

UIPoolSet::Prefab UIPoolSet::LoadPrefab(const std::string& prefabPath) {
  return LoadUITemplate(prefabPath);
}

UIPoolSet::Pool* UIPoolSet::GetPool(int poolId) {
  auto it = m_PoolsDic.find(poolId);
  if (it == m_PoolsDic.end()) return nullptr;
  // An empty slot is removed and reported as missing, so the caller makes a fresh pool.
  if (!it->second) {
    m_PoolsDic.erase(it);
    return nullptr;
  }
  return it->second.get();
}

UIPoolSet::Pool* UIPoolSet::CreateNewPool(int poolId, const Prefab& prefab, bool preInit) {
  if (!prefab) {
    engine::log::info("UIPoolSet : CreateNewPool() : prefab is null!");
    return nullptr;
  }
  IPoolObject* counts = pooledComponentOf(*prefab);
  if (!counts) {
    engine::log::infof("UIPoolSet : CreateNewPool() : IPoolObject script is null! prefab = {0}",
                       prefab->name() + " (object template)");
    return nullptr;
  }
  engine::Scene* scene = m_PoolsHolder ? m_PoolsHolder->scene() : nullptr;
  if (!scene) return nullptr;
  engine::GameObject& holder = scene->createObject("pool_" + prefab->root().name());
  holder.transform().setParent(&m_PoolsHolder->transform(), true);
  auto pool = std::make_unique<Pool>(prefab, counts->IncreaseCountInPool(), &holder.transform(),
                                     counts->MaxCountInPool());
  // Only PreInitPool fills the pool ahead of use; TakeOut leaves it to Pop to supply the first
  // object.
  if (preInit) pool->Alloc(counts->PreInitCountInPool());
  Pool* made = pool.get();
  m_PoolsDic[poolId] = std::move(pool);
  return made;
}

void UIPoolSet::PreInitPool(const std::string& prefabPath) {
  PreInitPool(LoadPrefab(prefabPath));
}

void UIPoolSet::PreInitPool(const Prefab& prefab) {
  if (!prefab) return;
  const int id = GeneratePoolId(prefab.get());
  // An existing pool is left as it is, so a repeated call allocates nothing more.
  if (!GetPool(id)) CreateNewPool(id, prefab, true);
}

IPoolObject* UIPoolSet::TakeOut(const std::string& prefabPath) {
  return TakeOut(LoadPrefab(prefabPath));
}

IPoolObject* UIPoolSet::TakeOut(const Prefab& prefab) {
  if (!prefab) return nullptr;
  const int id = GeneratePoolId(prefab.get());
  Pool* pool = GetPool(id);
  if (!pool) pool = CreateNewPool(id, prefab, false);
  if (!pool) return nullptr;
  IPoolObject* obj = pool->Pop();
  if (!obj) return nullptr;
  // The context stays with the object and is reused on later trips; its id and way back are set
  // again each time.
  auto context = obj->poolContext();
  if (!context) {
    context = std::make_shared<ObjPool::PoolContext>();
    obj->setPoolContext(context);
  }
  context->poolId = id;
  // An object taken out may outlive the window (placed elsewhere): the set goes with the
  // window, so the way back asks for the window first.
  context->putback = [window = m_Window](IPoolObject* o) {
    return window && window->PoolSet().PutBack(o);
  };
  return obj;
}

bool UIPoolSet::PutBack(IPoolObject* obj) {
  if (!obj) return false;
  auto context = obj->poolContext();
  if (!context) return false;
  Pool* pool = GetPool(context->poolId);
  // The way back is cleared only once the pool has accepted the object, so a refused one keeps it.
  if (!pool || !pool->Push(obj)) return false;
  context->putback = nullptr;
  return true;
}

void UIPoolSet::PutBackAll() {
  for (auto& [id, pool] : m_PoolsDic) {
    if (!pool) continue;
    // Clears each way back just as PutBack does, so a returned object no longer points at this
    // window.
    pool->PushAll([](IPoolObject* obj) {
      if (auto context = obj->poolContext()) context->putback = nullptr;
    });
  }
}

// The holder and the template ids remain, so the set can be used again and the next TakeOut builds
// a new pool.
void UIPoolSet::Clear() {
  for (auto& [id, pool] : m_PoolsDic) {
    if (pool) pool->Clear(true);
  }
  m_PoolsDic.clear();
}

}  // namespace Game::UI::Core
