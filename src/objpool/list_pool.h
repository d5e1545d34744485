#pragma once
// Game::ListPool<T>: one shared pool of scratch lists per element type, made on first use. A
// pushed list is emptied and handed out again by a later Pop(). Not safe across threads.

#include "objpool/plain_object_pool.h"

#include <memory>
#include <vector>

namespace Game {

template <typename T>
class ListPool {
 public:
  using List = std::vector<T>;

  // An empty list: a reused one, or a new one when none is idle.
  static std::shared_ptr<List> Pop() { return pool().Pop(); }
  static void Push(std::shared_ptr<List> list) { pool().Push(std::move(list)); }

 private:
  static PlainObjectPool<List>& pool() {
    static PlainObjectPool<List> m_Pools({}, [](List& list) { list.clear(); });
    return m_Pools;
  }
};

}  // namespace Game
