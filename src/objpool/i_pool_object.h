#pragma once
// Game::ObjPool::IPoolObject: what a pooled component implements. The pool calls OnSpawn()
// when the object leaves it and OnUnspawn() when it comes back; the counts, read from the
// template's own component, size the pool that PoolManager makes for it.

#include "engine/fwd.h"
#include "objpool/pool_context.h"

#include <memory>

namespace Game::ObjPool {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;

  virtual void OnSpawn() = 0;
  virtual void OnUnspawn() = 0;
  // How many to make when the pool is made, how many to add when it runs dry, and the most it
  // may hold (0: no cap).
  virtual int PreInitCountInPool() const = 0;
  virtual int IncreaseCountInPool() const = 0;
  virtual int MaxCountInPool() const = 0;
  // The scene object that carries the component.
  virtual engine::GameObject& AttachedSceneObject() const = 0;
  // The pool manager's bookkeeping; it stays with the object across returns and reuse.
  virtual std::shared_ptr<PoolContext> poolContext() const = 0;
  virtual void setPoolContext(std::shared_ptr<PoolContext> context) = 0;
};

}  // namespace Game::ObjPool
