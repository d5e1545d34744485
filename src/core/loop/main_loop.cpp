#include "core/loop/main_loop.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"

#include <exception>
#include <utility>

namespace Game::Loop {

ENGINE_DESCRIBE(MainLoop) {}

MainLoop* MainLoop::instance() {
  MainLoop* loop = m_Instance.load();
  if (!OnMainThread()) return loop;
  // Whether it has been destroyed is known on the main thread only.
  if (loop && loop->alive()) return loop;
  std::lock_guard lock(m_AsyncLock_Instance);
  Init();
  return m_Instance.load();
}

void MainLoop::Init() {
  if (MainLoop* loop = m_Instance.load(); loop && loop->alive()) return;
  m_MainThread.store(std::this_thread::get_id());
  auto& scene = engine::Engine::current().scene();
  if (MainLoop* found = scene.findComponent<MainLoop>()) {
    std::lock_guard lock(m_AsyncLock_FuncList);
    m_Instance.store(found);
    return;
  }
  auto& go = scene.createObject("[MainLoop]");
  go.setHiddenInHierarchy(true);
  go.addComponent<MainLoop>();  // its creation hook registers it
}

void MainLoop::Enqueue(Action action) {
  if (!action) return;
  std::lock_guard lock(m_AsyncLock_FuncList);
  m_FuncList.push_back(std::move(action));
  m_Queued.store(true, std::memory_order_release);
}

void MainLoop::DispatchMainQueue(Action action) {
  if (!action) return;
  if (OnMainThread()) {
    instance()->Enqueue(std::move(action));
    return;
  }
  {
    // Under the queue lock, so the registered queue cannot go away while this appends to it.
    std::lock_guard lock(m_AsyncLock_FuncList);
    if (MainLoop* loop = m_Instance.load()) {
      loop->m_FuncList.push_back(std::move(action));
      loop->m_Queued.store(true, std::memory_order_release);
      return;
    }
  }
  engine::log::warning(
      "MainLoop: no main-thread queue is running; a callback queued from another thread was "
      "dropped");
}

bool MainLoop::OnMainThread() {
  const std::thread::id main = m_MainThread.load();
  return main == std::thread::id() || main == std::this_thread::get_id();
}

void MainLoop::onCreate() {
  m_MainThread.store(std::this_thread::get_id());
  gameObject().setPersistent(true);
  std::lock_guard lock(m_AsyncLock_FuncList);
  m_Instance.store(this);
}

void MainLoop::onUpdate() {
  // One appended after this look waits for the next frame, as one appended after the walk would.
  if (!m_Queued.load(std::memory_order_acquire)) return;
  std::lock_guard lock(m_AsyncLock_FuncList);
  // By index, reading the size every step: callbacks may append to the list being walked.
  for (std::size_t i = 0; i < m_FuncList.size(); ++i) {
    // Moved out first: an append may move the list while the callback runs.
    Action action = std::move(m_FuncList[i]);
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      engine::log::errorf("MainLoop: a queued callback failed: {}", e.what());
    } catch (...) {
      engine::log::error("MainLoop: a queued callback failed with an unknown exception");
    }
  }
  m_FuncList.clear();
  m_Queued.store(false, std::memory_order_release);
}

void MainLoop::onDestroy() {
  std::lock_guard lock(m_AsyncLock_FuncList);
  MainLoop* self = this;
  m_Instance.compare_exchange_strong(self, nullptr);
}

}  // namespace Game::Loop
