#include "engine/asset_cache.h"

#include <iterator>

namespace engine {

const std::shared_ptr<const Asset>* AssetCache::find(AssetKind kind, std::string_view path) {
  auto& paths = byPath_[static_cast<std::size_t>(kind)];
  auto it = paths.find(path);
  if (it == paths.end()) return nullptr;
  markUsed(it->second);
  return &it->second->asset;
}

bool AssetCache::holds(AssetKind kind, std::string_view path) const {
  const auto& paths = byPath_[static_cast<std::size_t>(kind)];
  return paths.find(path) != paths.end();
}

std::shared_ptr<const Asset> AssetCache::insert(AssetKind kind, std::string path,
                                                std::shared_ptr<const Asset> asset,
                                                std::size_t fileBytes) {
  auto& paths = byPath_[static_cast<std::size_t>(kind)];
  if (auto it = paths.find(path); it != paths.end()) erase(it->second);
  order_.push_front({kind, path, asset, fileBytes, ++uses_});
  paths.emplace(std::move(path), order_.begin());
  // The assets used just before this one (a load whose result was dropped at once), then a
  // few more in turn. `asset` is still held here, so the one just added is never released.
  auto next = std::next(order_.begin());
  for (std::size_t i = 0; i < kLookedAtPerInsert && next != order_.end(); ++i) next = lookAt(next);
  lookAtInTurn(kLookedAtPerInsert);
  releaseOverBudget();
  return asset;
}

void AssetCache::setBudget(std::size_t bytes) {
  budget_ = bytes;
  // Releasing a template lets go of the sprites it used: they are looked at, and may go, in
  // the next pass.
  for (std::size_t kept = order_.size() + 1; kept != order_.size();) {
    kept = order_.size();
    for (auto it = order_.begin(); it != order_.end();) it = lookAt(it);
    releaseOverBudget();
  }
}

void AssetCache::keepToBudget() {
  lookAtInTurn(kLookedAtPerCheck);
  releaseOverBudget();
}

void AssetCache::clear() {
  order_.clear();
  unused_.clear();
  unusedBytes_ = 0;
  cursor_.reset();
  for (auto& paths : byPath_) paths.clear();
}

std::size_t AssetCache::bytesOf(const Entry& e) {
  if (!e.asset) return 0;
  switch (e.kind) {
    case AssetKind::Template:
    case AssetKind::SpriteAtlas:
    case AssetKind::BundleManifest:
      // Parsed objects of about the size of their text.
      return e.fileBytes;
    case AssetKind::Sprite:
    case AssetKind::AudioClip:
    case AssetKind::TextAsset:
      break;
  }
  return e.asset->heldBytes();
}

bool AssetCache::inUse(const Entry& e) {
  // A missing asset's answer is kept whatever the budget, so that it is reported once.
  if (!e.asset || e.asset.use_count() > 1) return true;
  // Atlas sprites and queued decodes share the texture's source, not the sprite: releasing
  // the sprite would free nothing, and its next load would decode the texture a second time.
  return e.kind == AssetKind::Sprite &&
         static_cast<const Sprite&>(*e.asset).source().use_count() > 1;
}

std::size_t AssetCache::heldBytes() const {
  std::size_t total = 0;
  for (const Entry& e : order_) total += bytesOf(e);
  return total;
}

void AssetCache::markUsed(Order::iterator it) {
  if (it->unused) {
    unused_.erase(it->lastUse);
    unusedBytes_ -= it->countedBytes;
    it->unused = false;
    it->countedBytes = 0;
  }
  it->lastUse = ++uses_;
  if (cursor_ == it) ++*cursor_;
  order_.splice(order_.begin(), order_, it);
}

AssetCache::Order::iterator AssetCache::lookAt(Order::iterator it) {
  if (!it->unused && !inUse(*it)) {
    it->unused = true;
    it->countedBytes = bytesOf(*it);
    unusedBytes_ += it->countedBytes;
    unused_.emplace(it->lastUse, it);
  }
  return std::next(it);
}

void AssetCache::lookAtInTurn(std::size_t count) {
  for (std::size_t i = 0; i < count && !order_.empty(); ++i) {
    if (!cursor_ || *cursor_ == order_.end()) cursor_ = order_.begin();
    cursor_ = lookAt(*cursor_);
  }
}

void AssetCache::releaseOverBudget() {
  while (unusedBytes_ > budget_ && !unused_.empty()) {
    const auto oldest = unused_.begin()->second;
    // Taken up again since it was looked at (an atlas made of its texture): kept.
    if (inUse(*oldest)) {
      unused_.erase(unused_.begin());
      unusedBytes_ -= oldest->countedBytes;
      oldest->unused = false;
      oldest->countedBytes = 0;
      continue;
    }
    erase(oldest);
  }
}

void AssetCache::erase(Order::iterator it) {
  if (cursor_ == it) ++*cursor_;
  if (it->unused) {
    unused_.erase(it->lastUse);
    unusedBytes_ -= it->countedBytes;
  }
  byPath_[static_cast<std::size_t>(it->kind)].erase(it->path);
  // What it held goes once it is out of the cache: a template let go of lets go of its
  // sprites, which are looked at again in turn.
  const std::shared_ptr<const Asset> held = std::move(it->asset);
  order_.erase(it);
}

}  // namespace engine
