#pragma once
// Game::Loop::MainLoop: hands work from any thread to the main thread. Callers queue
// callbacks; once per frame (in its per-frame hook) the component runs everything queued, in
// queue order, each once, on the main thread.
//
//   Game::Loop::MainLoop::instance();  // on the main thread, before jobs start
//   engine::workers().run([] {
//     Game::Loop::MainLoop::DispatchMainQueue([] { ...main thread... });
//   });
//
// It lives on its own scene object, "[MainLoop]", made on first use, kept across scene loads
// and hidden from hierarchy listings. This is the one main-thread queue of the program: the
// analytics SDK brings its dependency check back to the main thread through it too.
//
// One re-entrant lock guards every queue, and a dispatch holds it while the callbacks run: a
// callback that queues more work from the main thread has it run in the same pass, and
// another thread that queues meanwhile waits until the pass ends. A callback that throws is
// logged as an error; the rest of the pass still runs and the queue is emptied as usual.

#include "engine/component.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Game::Loop {

class MainLoop : public engine::Component {
  ENGINE_COMPONENT(MainLoop)

 public:
  using Action = std::function<void()>;

  // The registered queue, found in the scene or made when there is none. Making one is a
  // main-thread operation: on another thread this gives the registered queue as it is
  // (nullptr when there is none).
  static MainLoop* instance();
  // Finds or makes the queue (main thread).
  static void Init();

  // Appends a callback to this queue; an empty callback is ignored. Any thread.
  void Enqueue(Action action);
  // Appends to the registered queue; any thread. On the main thread a missing queue is made
  // first; on another thread, with no queue running (its engine has ended), the callback is
  // dropped with a warning.
  static void DispatchMainQueue(Action action);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  static bool OnMainThread();

  static inline std::atomic<MainLoop*> m_Instance{nullptr};
  static inline std::recursive_mutex m_AsyncLock_Instance;
  static inline std::recursive_mutex m_AsyncLock_FuncList;
  // The thread that makes and runs the queues, known from the first queue made.
  static inline std::atomic<std::thread::id> m_MainThread{};

  std::vector<Action> m_FuncList;
  // Set with every append, under the queue's lock: a frame with nothing queued takes no lock.
  std::atomic<bool> m_Queued{false};
};

}  // namespace Game::Loop
