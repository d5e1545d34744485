#pragma once
// Game::ObjPool::Core::ObjectPool: scene objects cloned from one template, parked inactive
// under an idle parent, handed out and taken back.
//   ObjectPool<>   pools the scene objects themselves;
//   ObjectPool<T>  pools components T that implement IPoolObject: they hear OnSpawn() on the
//                  way out and OnUnspawn() on the way back, and a returning object has its
//                  world position and rotation reset and its scale set back to the template's.
// Clones keep their local placement under the idle parent, and a popped object stays there:
// placing it is the caller's job. The pool owns the objects in both lists (Clear() destroys
// them at once); an object someone else destroyed reads as absent and is dropped. Main thread
// only.

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "objpool/i_pool_object.h"
#include "objpool/pool_error.h"
#include "objpool/pool_template.h"
#include "objpool/type_name.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace Game::ObjPool::Core {

// An object a pool holds, reading as absent once the object is destroyed by anyone.
template <typename T>
class PoolEntry {
 public:
  explicit PoolEntry(T* object) : life_(lifeOf(object)), object_(object) {}
  T* get() const { return life_ ? object_ : nullptr; }

 private:
  static engine::Object* lifeOf(T* object) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return object;
    } else {
      return dynamic_cast<engine::Object*>(object);
    }
  }
  engine::Ref<engine::Object> life_;
  T* object_;
};

template <typename T = engine::GameObject>
class ObjectPool {
  static constexpr bool kPlain = std::is_same_v<T, engine::GameObject>;

 public:
  using Entry = PoolEntry<T>;

  // Negative counts count as 0; a cap of 0 means none. Nothing is made yet.
  ObjectPool(PoolTemplate prefab, int increaseCount, engine::Transform* idleParent, int maxCount)
      : m_Prefab(std::move(prefab)),
        m_IncreaseCount(std::max(increaseCount, 0)),
        m_MaxCount(std::max(maxCount, 0)),
        m_IdleParent(idleParent) {}

  // Makes up to `allocCount` idle objects (fewer at the cap). For ObjectPool<T>, a template
  // without a T throws PoolError; the clone stays in the scene, outside the pool.
  void Alloc(int allocCount) {
    if (m_MaxCount > 0) {
      if (Count() >= m_MaxCount) return;
      allocCount = std::min(allocCount, m_MaxCount - Count());
    }
    const engine::GameObject* root = m_Prefab.root();
    if (!root) return;
    for (int i = 0; i < allocCount; ++i) {
      engine::GameObject& clone = scene().instantiate(*root, m_IdleParent.get(), false);
      clone.setActive(false);
      if constexpr (kPlain) {
        m_IdleList.emplace_back(&clone);
      } else {
        T* pooled = clone.getComponent<T>();
        if (!pooled) {
          throw PoolError(fmt::format("ObjectPool<{0}> : Alloc() : T is null! T = {0}",
                                      simpleTypeName(typeid(T))));
        }
        m_IdleList.emplace_back(pooled);
      }
    }
  }

  // The first idle object, made active; when none is idle, first makes the increase step.
  // Null when nothing can be had.
  T* Pop() {
    std::erase_if(m_IdleList, [](const Entry& e) { return !e.get(); });
    if (m_IdleList.empty() && m_IncreaseCount > 0) Alloc(m_IncreaseCount);
    if (m_IdleList.empty()) return nullptr;
    Entry entry = m_IdleList.front();
    m_UsingList.push_back(entry);
    m_IdleList.erase(m_IdleList.begin());
    T* obj = entry.get();
    if constexpr (kPlain) {
      obj->setActive(true);
    } else {
      obj->OnSpawn();
      obj->AttachedSceneObject().setActive(true);
    }
    return obj;
  }

  // Takes back an object this pool handed out; false (nothing changed) for null, for an idle
  // object and for a stranger.
  bool Push(T* obj) {
    if (!obj) return false;
    auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(),
                           [&](const Entry& e) { return e.get() == obj; });
    if (it == m_UsingList.end()) return false;
    Entry entry = *it;
    park(obj);
    m_IdleList.push_back(entry);
    m_UsingList.erase(it);
    return true;
  }

  // Takes back everything handed out, the last handed out first (so idle order is then the
  // reverse of the hand-out order); `onBeforePush` hears each one first.
  void PushAll(const std::function<void(T*)>& onBeforePush = {}) {
    for (std::size_t i = m_UsingList.size(); i-- > 0;) {
      Entry entry = m_UsingList[i];
      if (T* obj = entry.get()) {
        if (onBeforePush) onBeforePush(obj);
        park(obj);
        m_IdleList.push_back(entry);
      }
      m_UsingList.erase(m_UsingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // Destroys every object at once, idle ones first; with `deleteHolderObject`, the idle
  // parent's object too. The pool stays usable, empty.
  void Clear(bool deleteHolderObject) {
    for (auto* list : {&m_IdleList, &m_UsingList}) {
      for (const Entry& e : *list) {
        if (T* obj = e.get()) scene().destroyNow(holderOf(obj));
      }
      list->clear();
    }
    if (deleteHolderObject && m_IdleParent) scene().destroyNow(m_IdleParent->gameObject());
  }

  // Idle and handed out together.
  int Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }

  const PoolTemplate& prefab() const { return m_Prefab; }
  engine::Transform* idleParent() const { return m_IdleParent.get(); }

  std::vector<Entry> m_IdleList;
  std::vector<Entry> m_UsingList;

 private:
  static engine::GameObject& holderOf(T* obj) {
    if constexpr (kPlain) {
      return *obj;
    } else {
      return obj->AttachedSceneObject();
    }
  }

  void park(T* obj) {
    engine::GameObject& go = holderOf(obj);
    if constexpr (!kPlain) {
      obj->OnUnspawn();
      go.setActive(false);
      go.transform().setPosition({});
      go.transform().setRotation(engine::Quat::identity());
      if (const engine::GameObject* root = m_Prefab.root()) {
        go.transform().setLocalScale(root->transform().localScale());
      }
    } else {
      go.setActive(false);
    }
    go.transform().setParent(m_IdleParent.get(), false);
  }

  // Where clones go: the idle parent's scene, or the running engine's.
  engine::Scene& scene() const {
    if (auto* parent = m_IdleParent.get()) {
      if (engine::Scene* s = parent->gameObject().scene()) return *s;
    }
    return engine::Engine::current().scene();
  }

  PoolTemplate m_Prefab;
  int m_IncreaseCount;
  int m_MaxCount;
  engine::Ref<engine::Transform> m_IdleParent;
};

}  // namespace Game::ObjPool::Core
