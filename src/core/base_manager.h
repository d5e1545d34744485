#pragma once
// BaseManager<T>: a minimal lazily created singleton for main-thread managers
// (class X : public BaseManager<X>). No lock and no initialisation hook: X's constructor does
// all the set-up and may itself call another manager's GetInstance().

#include <memory>

template <typename T>
class BaseManager {
 public:
  BaseManager(const BaseManager&) = delete;
  BaseManager& operator=(const BaseManager&) = delete;

  // The instance, constructed with T's parameterless constructor on first call.
  static std::shared_ptr<T> GetInstance() {
    if (!instance) {
      instance = std::shared_ptr<T>(new T());
    }
    return instance;
  }

 protected:
  BaseManager() = default;
  ~BaseManager() = default;

 private:
  static inline std::shared_ptr<T> instance;
};
