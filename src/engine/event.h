#pragma once
// A list of handlers for one kind of event. Adding or removing a handler swaps in a new copy
// of the list by compare-and-swap, so both are safe from any thread and from inside a
// handler; raising calls the list as it was when raising began.

#include "engine/log.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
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
    auto current = handlers_.load();
    std::shared_ptr<const List> replacement;
    do {
      auto list = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      list->push_back({id, handler});
      replacement = std::move(list);
    } while (!handlers_.compare_exchange_weak(current, replacement));
    return id;
  }

  // Does nothing when no handler has this id.
  void remove(Id id) {
    auto current = handlers_.load();
    std::shared_ptr<const List> replacement;
    do {
      if (!current) return;
      auto list = std::make_shared<List>();
      for (const Entry& entry : *current) {
        if (entry.id != id) list->push_back(entry);
      }
      if (list->size() == current->size()) return;
      replacement = std::move(list);
    } while (!handlers_.compare_exchange_weak(current, replacement));
  }

  bool empty() const {
    auto current = handlers_.load();
    return !current || current->empty();
  }

  // Calls every handler in the order they were added. One that throws is logged and the
  // others still hear the event.
  void raise(Args... args) const {
    const auto current = handlers_.load();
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

  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<Id> nextId_{1};
};

}  // namespace engine
