#pragma once
// One row of the language list, taken from the language window's pool: its name is set to
// "Language_<code>" and its label to the language's own name when it is taken out.

#include "engine/component.h"
#include "objpool/i_pool_object.h"

class LanguageItem : public engine::Component, public Game::ObjPool::IPoolObject {
  ENGINE_COMPONENT(LanguageItem)

 public:
  // Thirteen languages: the pool is made whole at once, so every row exists before the
  // window binds its buttons.
  int preInitCount = 13;

  void OnSpawn() override {}
  void OnUnspawn() override {}
  int PreInitCountInPool() const override { return preInitCount; }
  int IncreaseCountInPool() const override { return 1; }
  int MaxCountInPool() const override { return 0; }
  engine::GameObject& AttachedSceneObject() const override { return gameObject(); }
  std::shared_ptr<Game::ObjPool::PoolContext> poolContext() const override { return context_; }
  void setPoolContext(std::shared_ptr<Game::ObjPool::PoolContext> context) override {
    context_ = std::move(context);
  }

 private:
  std::shared_ptr<Game::ObjPool::PoolContext> context_;
};
