#pragma once
// A list of callbacks without arguments that is replaced as a whole on every add and remove
// (copy on write, swapped atomically), so adding or removing from inside a callback, or from
// another thread, never disturbs an invocation that is under way: it calls the list as it was
// when it started.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CallbackList {
 public:
  using Callback = std::function<void()>;
  // Names one added callback, for removing it again (callbacks cannot be compared).
  using Id = std::uint64_t;

  Id Add(Callback callback);
  // Does nothing when the callback is not in the list.
  void Remove(Id id);
  bool Empty() const;
  // Calls every callback in the order of addition.
  void Invoke() const;

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  using Entries = std::vector<Entry>;

  // Absent while the list is empty.
  std::atomic<std::shared_ptr<const Entries>> m_entries;
  std::atomic<Id> m_nextId{1};
};
