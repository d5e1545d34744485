#pragma once
// A pooled component for the pool tests: it notes what it hears, and whether its object was
// active at the time, in one shared journal.

#include "engine/component.h"
#include "engine/game_object.h"
#include "objpool/i_pool_object.h"

#include <string>
#include <vector>

namespace pooltest {

std::vector<std::string>& journal();

class PooledThing : public engine::Component, public Game::ObjPool::IPoolObject {
  ENGINE_COMPONENT(PooledThing)

 public:
  int preInit = 2;
  int increase = 1;
  int maxCount = 0;

  void OnSpawn() override { note("spawn"); }
  void OnUnspawn() override { note("unspawn"); }
  int PreInitCountInPool() const override { return preInit; }
  int IncreaseCountInPool() const override { return increase; }
  int MaxCountInPool() const override { return maxCount; }
  engine::GameObject& AttachedSceneObject() const override { return gameObject(); }
  std::shared_ptr<Game::ObjPool::PoolContext> poolContext() const override { return context_; }
  void setPoolContext(std::shared_ptr<Game::ObjPool::PoolContext> context) override {
    context_ = std::move(context);
  }

 private:
  void note(const char* what) {
    journal().push_back(std::string(what) + (gameObject().activeSelf() ? " active" : " inactive"));
  }
  std::shared_ptr<Game::ObjPool::PoolContext> context_;
};

// Registers PooledThing with the scene-file reader.
void registerPoolTestTypes();

}  // namespace pooltest
