#pragma once
// Originals to copies while a hierarchy is cloned, so references inside the hierarchy are
// remapped into the copy and references outside it are kept. An open-addressed table in one
// block: a copy of a few thousand pieces allocates a handful of times and frees once, where
// a node per piece made freeing a big copy a frame's work.

#include "engine/field_codec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class CloneMap : public CloneContext {
 public:
  // A later add for the same original wins.
  void add(const Object* original, Object* copy) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    Slot& slot = slots_[indexOf(original)];
    if (!slot.original) ++count_;
    slot = {original, copy};
  }
  Object* remap(Object* original) const override {
    if (slots_.empty() || !original) return original;
    const Slot& slot = slots_[indexOf(original)];
    return slot.original ? slot.copy : original;
  }

 private:
  struct Slot {
    const Object* original = nullptr;
    Object* copy = nullptr;
  };
  // The slot holding `original`, or the empty one where it would go.
  std::size_t indexOf(const Object* original) const {
    const std::size_t mask = slots_.size() - 1;
    auto key = reinterpret_cast<std::uintptr_t>(original);
    std::size_t i = static_cast<std::size_t>((key >> 4) * 0x9E3779B97F4A7C15ull) & mask;
    while (slots_[i].original && slots_[i].original != original) i = (i + 1) & mask;
    return i;
  }
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.original) slots_[indexOf(s.original)] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace engine
