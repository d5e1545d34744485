#pragma once
// What both pool managers do with their map of pools.

#include <memory>

namespace Game::ObjPool {

// The pool under `key`; null when there is none, and an entry that holds none is dropped.
template <typename Map, typename Key>
auto* poolIn(Map& pools, const Key& key) {
  using Pool = typename Map::mapped_type::element_type;
  auto it = pools.find(key);
  if (it == pools.end()) return static_cast<Pool*>(nullptr);
  if (!it->second) {
    pools.erase(it);
    return static_cast<Pool*>(nullptr);
  }
  return it->second.get();
}

// Destroys every pool's objects (their holders stay) and forgets the pools.
template <typename Map>
void clearPools(Map& pools) {
  for (auto& entry : pools) {
    if (entry.second) entry.second->Clear(false);
  }
  pools.clear();
}

}  // namespace Game::ObjPool
