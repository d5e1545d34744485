#pragma once
// Game::PoolHelper: the short way to ObjPoolManager's pools. Push() never makes a manager: with
// none, nothing was ever taken out, so it returns false.

#include "engine/fwd.h"
#include "objpool/pool_template.h"

#include <string_view>

namespace Game {

struct PoolHelper {
  static void PreLoad(const ObjPool::PoolTemplate& prefab, int count);
  static void PreLoad(std::string_view prefabPath, int count);
  static engine::GameObject* Pop(const ObjPool::PoolTemplate& prefab);
  static engine::GameObject* Pop(std::string_view prefabPath);
  static bool Push(engine::GameObject* obj);
};

}  // namespace Game
