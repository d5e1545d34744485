#pragma once
// A list of handlers for one kind of event. Adding or removing a handler swaps in a new copy
// of the list under a short lock (held only to copy or swap the pointer, never while a handler
// runs), so both are safe from any thread and from inside a handler and never lose each
// other; raising calls the list as it was when raising began.

#include "engine/log.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Names one added handler, for removing it again (handlers cannot be compared).
  using Id = std::uint64_t;

  Id add(Handler handler) {
    const Id id = nextId_.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard lock(mutex_);
    auto list = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    list->push_back({id, std::move(handler)});
    handlers_ = std::move(list);
    heard_.store(true, std::memory_order_release);
    return id;
  }

  // Does nothing when no handler has this id.
  void remove(Id id) {
    const std::lock_guard lock(mutex_);
    if (!handlers_) return;
    auto list = std::make_shared<List>();
    for (const Entry& entry : *handlers_) {
      if (entry.id != id) list->push_back(entry);
    }
    if (list->size() == handlers_->size()) return;
    heard_.store(!list->empty(), std::memory_order_release);
    handlers_ = std::move(list);
  }

  bool empty() const {
    const auto current = snapshot();
    return !current || current->empty();
  }

  // Calls every handler in the order they were added. One that throws is logged and the
  // others still hear the event.
  void raise(Args... args) const {
    // Without a handler, raising takes no lock (an event raised every frame, say).
    if (!heard_.load(std::memory_order_acquire)) return;
    const auto current = snapshot();
    if (!current) return;
    for (const Entry& entry : *current) {
      try {
        entry.handler(args...);
      } catch (const std::exception& e) {
        log::errorf("an event handler failed: {}", e.what());
      }
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  std::shared_ptr<const List> snapshot() const {
    const std::lock_guard lock(mutex_);
    return handlers_;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_;
  // Whether handlers_ holds any, set under mutex_ with it.
  std::atomic<bool> heard_{false};
  std::atomic<Id> nextId_{1};
};

}  // namespace engine
