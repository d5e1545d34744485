/*
 * Serves component memory from one free list per size class, in steps of 16 bytes up to 1024;
 * larger requests go to the global operator new. An empty list is refilled by carving up a new 64
 * KiB block. Released slots go back to their list and blocks are kept, so release() needs the same
 * size that allocate() was given.
 */
#include "engine/component_arena.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

// The link is stored in the free slot itself, so it is overwritten once the slot is in use.
struct FreeSlot {
  FreeSlot* next;
};

class Arena {
 public:
  void* allocate(std::size_t size) {
    std::size_t cls = classOf(size);
    if (cls >= kClasses) return ::operator new(size);
    if (!free_[cls]) refill(cls);
    FreeSlot* slot = free_[cls];
    free_[cls] = slot->next;
    return slot;
  }

  void release(void* p, std::size_t size) noexcept {
    std::size_t cls = classOf(size);
    if (cls >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = free_[cls];
    free_[cls] = slot;
  }

 private:
  static constexpr std::size_t kClasses = kLargest / kGrain;
  // Rounds up: 40 bytes give class 2, whose slots have 48; 1024 gives 63, the last class.
  static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

  void refill(std::size_t cls) {
    // Slots of 48 bytes fit 1365 times into a block, leaving 16 bytes unused at its end.
    std::size_t slotBytes = (cls + 1) * kGrain;
    auto& block = blocks_.emplace_back(std::make_unique<std::byte[]>(kBlockBytes));
    // Slots are handed out in address order, so components made one after another sit side
    // by side.
    for (std::size_t off = kBlockBytes / slotBytes * slotBytes; off >= slotBytes;) {
      off -= slotBytes;
      auto* slot = reinterpret_cast<FreeSlot*>(block.get() + off);
      slot->next = free_[cls];
      free_[cls] = slot;
    }
  }

  std::array<FreeSlot*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// Never destroyed: components held in static state may outlive every other static.
Arena& arena() {
  static Arena* a = new Arena;
  return *a;
}

}  // namespace

void* allocateComponent(std::size_t size) {
  return arena().allocate(size);
}
void freeComponent(void* p, std::size_t size) noexcept {
  arena().release(p, size);
}

}  // namespace engine::detail
