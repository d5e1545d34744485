#pragma once
// Decoded assets kept for their next load, within a budget of bytes. An asset that something
// still uses (a live object, a template, an atlas or a queued decode holds it) is always kept
// and does not count against the budget; the others are released, least recently loaded
// first, once what they hold passes the budget. A released asset is read and decoded again on its
// next load. A missing or damaged asset's answer (nullptr) is kept too, so that it is reported
// once.
//
// What an asset holds is counted as it is now (Asset::heldBytes): a sprite's file bytes until
// its pixels are decoded, then width * height * 4 (a texture shared by atlas sprites counts
// once, under its own sprite); a clip's samples, or a streamed clip's few blocks and its file;
// a text asset's bytes; a template or an atlas roughly, by its file's size. The budget is
// kept whenever an asset is added (each load that reads a file; the asset added is in use by
// whoever loads it), when the budget changes, and when the owner asks (the resource store:
// once a second of frames).

#include "engine/asset_decoding.h"

#include <array>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetCache {
 public:
  // What a phone can afford to keep unused beside the live scene, whose pixels are in GPU
  // memory (the same RAM on a phone) as well: about four full-screen pictures (1080 x 1920 is
  // 8 MB decoded), or a level's pictures with every effect and text of the game.
  static constexpr std::size_t kDefaultBudget = std::size_t{32} << 20;

  explicit AssetCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}

  // The kept answer for the asset (nullptr for a missing one), now the most recently used;
  // nothing when it is not kept.
  const std::shared_ptr<const Asset>* find(AssetKind kind, std::string_view path);
  // Keeps the answer as the most recently used, `fileBytes` being the size of the file it was
  // decoded from; then keeps to the budget. Returns the asset.
  std::shared_ptr<const Asset> insert(AssetKind kind, std::string path,
                                      std::shared_ptr<const Asset> asset, std::size_t fileBytes);

  void setBudget(std::size_t bytes);
  // Releases unused assets, least recently used first, until what they hold is within the
  // budget (assets fall out of use, and sprites are decoded, between the loads that add).
  void keepToBudget();
  std::size_t budget() const { return budget_; }
  // What the kept assets hold now, in use or not.
  std::size_t heldBytes() const;
  // What the kept assets that nothing uses hold now: what the budget bounds.
  std::size_t unusedBytes() const;
  void clear();

 private:
  struct Entry {
    AssetKind kind;
    std::string path;
    std::shared_ptr<const Asset> asset;
    std::size_t fileBytes;
  };
  using Order = std::list<Entry>;
  static std::size_t bytesOf(const Entry& e);
  static bool inUse(const Entry& e);

  std::size_t budget_;
  // Most recently used first.
  Order order_;
  std::array<std::map<std::string, Order::iterator, std::less<>>, kAssetKinds> byPath_;
};

}  // namespace engine
