#pragma once
// Game::PlainObjectPool<T>: a stack of reusable plain objects (not scene objects), made with
// T's parameterless constructor when none is idle. The optional callbacks hear each object
// as it is popped and as it is pushed. Not safe across threads.

#include "engine/log.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Game {

template <typename T>
class PlainObjectPool {
 public:
  using Callback = std::function<void(T&)>;

  explicit PlainObjectPool(Callback onPop = {}, Callback onPush = {})
      : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush)) {}

  std::shared_ptr<T> Pop() {
    std::shared_ptr<T> obj;
    if (m_ObjStack.empty()) {
      obj = std::make_shared<T>();
    } else {
      obj = std::move(m_ObjStack.back());
      m_ObjStack.pop_back();
    }
    if (obj && m_OnPop) m_OnPop(*obj);
    return obj;
  }

  // Keeps `obj` for reuse. Pushing the object that is already on top is logged and ignored;
  // only the top is compared, so pushes stay cheap however many objects are idle.
  void Push(std::shared_ptr<T> obj) {
    if (!obj) return;
    if (!m_ObjStack.empty() && m_ObjStack.back() == obj) {
      engine::log::errorf(
          "PlainObjectPool error. Trying to push object that is already in the pool, obj = {0}",
          textOf(*obj));
      return;
    }
    if (m_OnPush) m_OnPush(*obj);
    m_ObjStack.push_back(std::move(obj));
  }

  std::size_t idleCount() const { return m_ObjStack.size(); }

 private:
  static std::string textOf(const T& obj) {
    if constexpr (fmt::is_formattable<T>::value) {
      return fmt::format("{}", obj);
    } else {
      return fmt::format("{}", fmt::ptr(&obj));
    }
  }

  std::vector<std::shared_ptr<T>> m_ObjStack;
  Callback m_OnPop;
  Callback m_OnPush;
};

}  // namespace Game
