#pragma once
// Game::Singleton<T>: one lazily created, process-long instance per concrete class T
// (class X : public Game::Singleton<X>), reachable from any thread.
//
// The published pointer is read without a lock; the per-type lock is taken only while no
// instance has been published yet. An instance is published once its OnInit has finished, so
// another thread never sees a half-initialised object: it waits on the lock instead. The
// creating thread itself re-enters the (recursive) lock, so an OnInit that reads Instance()
// gets the object under construction rather than deadlocking.

#include <atomic>
#include <memory>
#include <mutex>

namespace Game {

template <typename T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The instance, created with T's parameterless constructor and initialised on first call.
  // A failure in the constructor or in OnInit propagates; an instance that was constructed
  // stays stored (and Init does not run again for it).
  static std::shared_ptr<T> Instance() {
    if (_published.load(std::memory_order_acquire) != nullptr) {
      return _instance;
    }
    std::lock_guard lock(creationLock());
    if (!_instance) {
      _instance = std::shared_ptr<T>(new T());
      PublishWhenDone publish;
      _instance->Init();
    }
    return _instance;
  }

  // The instance if one exists; never creates. While another thread is creating it, waits
  // for that creation to finish.
  static std::shared_ptr<T> InstanceNotAutoCreate() {
    if (_published.load(std::memory_order_acquire) != nullptr) {
      return _instance;
    }
    std::lock_guard lock(creationLock());
    return _instance;
  }

  // Runs OnInit once per object; the flag is set first, so a re-entrant Init does nothing.
  void Init() {
    if (m_IsSingletonInit) {
      return;
    }
    m_IsSingletonInit = true;
    OnInit();
  }

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

  virtual void OnInit() {}

 private:
  // Publishes _instance when Instance() leaves the creation block, also by an exception.
  struct PublishWhenDone {
    PublishWhenDone() = default;
    PublishWhenDone(const PublishWhenDone&) = delete;
    PublishWhenDone& operator=(const PublishWhenDone&) = delete;
    ~PublishWhenDone() { _published.store(_instance.get(), std::memory_order_release); }
  };

  static std::recursive_mutex& creationLock() {
    static std::recursive_mutex _lock;
    return _lock;
  }

  // _instance is written once, before the release store of _published, and never again, so
  // reading it after an acquire load that saw the pointer is race-free.
  static inline std::shared_ptr<T> _instance;
  static inline std::atomic<T*> _published{nullptr};
  bool m_IsSingletonInit = false;
};

}  // namespace Game
