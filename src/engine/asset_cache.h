#pragma once
// Decoded assets kept for their next load, within a budget of bytes. An asset that something
// still uses (a live object, a template, an atlas or a queued decode holds it) is always kept
// and does not count against the budget; the others are released, least recently loaded
// first, once what they hold passes the budget. A released asset is read and decoded again on its
// next load. A missing or damaged asset's answer (nullptr) is kept too, so that it is reported
// once.
//
// What an asset holds is counted as it is when the cache looks at it (Asset::heldBytes): a
// sprite's file bytes until its pixels are decoded, then width * height * 4 (a texture shared
// by atlas sprites counts once, under its own sprite); a clip's samples, or a streamed clip's
// few blocks and its file; a text asset's bytes; a template or an atlas roughly, by its file's
// size.
//
// The cache keeps what its unused assets hold as a running total, so that an insert, a lookup
// and a release take constant time however much is kept. It learns that an asset fell out of
// use by looking at a few assets at a time: at each insert, the assets used just before it
// (a load whose result is dropped at once is seen at the next) and a few more in turn; and a
// few more in turn whenever the owner asks (the resource store: at each frame's end), so that
// every kept asset is looked at again within a bounded number of frames. Setting the budget
// looks at every asset.

#include "engine/asset_decoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetCache {
 public:
  // What a phone can afford to keep unused beside the live scene, whose pixels are in GPU
  // memory (the same RAM on a phone) as well: about four full-screen pictures (1080 x 1920 is
  // 8 MB decoded), or a level's pictures with every effect and text of the game.
  static constexpr std::size_t kDefaultBudget = std::size_t{32} << 20;
  // Assets looked at again at each insert: the ones used just before it, and as many more in
  // turn.
  static constexpr std::size_t kLookedAtPerInsert = 2;
  // Assets looked at again, in turn, each time the owner asks.
  static constexpr std::size_t kLookedAtPerCheck = 32;

  explicit AssetCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}

  // The kept answer for the asset (nullptr for a missing one), now the most recently used
  // (and in use: whoever looks it up holds it); nothing when it is not kept.
  const std::shared_ptr<const Asset>* find(AssetKind kind, std::string_view path);
  // Whether the answer is kept, without counting as a use.
  bool holds(AssetKind kind, std::string_view path) const;
  // Keeps the answer as the most recently used, `fileBytes` being the size of the file it was
  // decoded from; then keeps to the budget. Returns the asset.
  std::shared_ptr<const Asset> insert(AssetKind kind, std::string path,
                                      std::shared_ptr<const Asset> asset, std::size_t fileBytes);

  // Looks at every asset, then releases unused ones until within the new budget.
  void setBudget(std::size_t bytes);
  // Looks at a few more assets (kLookedAtPerCheck), then releases unused ones, least
  // recently used first, until what they hold is within the budget.
  void keepToBudget();
  std::size_t budget() const { return budget_; }
  // What the kept assets hold now, in use or not (counts every one: for tests and reports).
  std::size_t heldBytes() const;
  // What the kept assets known to be unused held when last looked at: what the budget bounds.
  std::size_t unusedBytes() const { return unusedBytes_; }
  void clear();

 private:
  struct Entry {
    AssetKind kind;
    std::string path;
    std::shared_ptr<const Asset> asset;
    std::size_t fileBytes;
    // When it was last used (a find or the insert), on the cache's own count.
    std::uint64_t lastUse = 0;
    bool unused = false;
    // What it held when found unused (what unusedBytes_ counts for it).
    std::size_t countedBytes = 0;
  };
  using Order = std::list<Entry>;
  static std::size_t bytesOf(const Entry& e);
  static bool inUse(const Entry& e);

  void markUsed(Order::iterator it);
  // Looks again at the entry `it` (when it is in use); returns the entry after it.
  Order::iterator lookAt(Order::iterator it);
  // Looks at `count` more entries, in turn from where the last look stopped.
  void lookAtInTurn(std::size_t count);
  // Releases unused entries, least recently used first, while over the budget.
  void releaseOverBudget();
  void erase(Order::iterator it);

  std::size_t budget_;
  std::uint64_t uses_ = 0;
  // Most recently used first.
  Order order_;
  // The entries found unused, least recently used first.
  std::map<std::uint64_t, Order::iterator> unused_;
  std::size_t unusedBytes_ = 0;
  // The next entry to look at in turn (none: start again from the most recent).
  std::optional<Order::iterator> cursor_;
  std::array<std::map<std::string, Order::iterator, std::less<>>, kAssetKinds> byPath_;
};

}  // namespace engine
