/*
 * Keeps the callbacks in a vector that is not changed once it is published through an atomic
 * shared pointer. Add() and Remove() edit a copy and swap it in, retrying if another thread was
 * faster, while Invoke() holds on to the vector it loaded.
 */
#include "localization/callback_list.h"

#include <algorithm>

CallbackList::Id CallbackList::Add(Callback callback) {
  const Id id = m_nextId.fetch_add(1, std::memory_order_relaxed);
  auto current = m_entries.load();
  std::shared_ptr<const Entries> replacement;
  do {
    auto entries = current ? std::make_shared<Entries>(*current) : std::make_shared<Entries>();
    // Copied, not moved: a failed exchange runs the loop again and needs the callback intact.
    entries->push_back({id, callback});
    replacement = std::move(entries);
  } while (!m_entries.compare_exchange_weak(current, replacement));
  return id;
}

void CallbackList::Remove(Id id) {
  auto current = m_entries.load();
  std::shared_ptr<const Entries> replacement;
  do {
    if (!current) {
      return;
    }
    auto entries = std::make_shared<Entries>(*current);
    const auto removed = std::remove_if(entries->begin(), entries->end(),
                                        [id](const Entry& entry) { return entry.id == id; });
    if (removed == entries->end()) {
      return;
    }
    entries->erase(removed, entries->end());
    // An emptied list is stored as null, which is what Empty() tests for.
    replacement = entries->empty() ? nullptr : std::shared_ptr<const Entries>(std::move(entries));
  } while (!m_entries.compare_exchange_weak(current, replacement));
}

bool CallbackList::Empty() const {
  return m_entries.load() == nullptr;
}

void CallbackList::Invoke() const {
  const auto entries = m_entries.load();
  if (!entries) {
    return;
  }
  // A callback removed during this loop can still be called once, from the older list.
  for (const Entry& entry : *entries) {
    entry.callback();
  }
}
