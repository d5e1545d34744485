#pragma once
// Game::ObjPool::PoolContext: what PoolManager gives each object it hands out: the id of the
// pool it came from, and the way back into it (cleared once the object is back).

#include <functional>

namespace Game::ObjPool {

class IPoolObject;

struct PoolContext {
  int poolId = 0;
  std::function<bool(IPoolObject*)> putback;
};

}  // namespace Game::ObjPool
