#include "engine/asset_cache.h"

namespace engine {

const std::shared_ptr<const Asset>* AssetCache::find(AssetKind kind, std::string_view path) {
  auto& paths = byPath_[static_cast<std::size_t>(kind)];
  auto it = paths.find(path);
  if (it == paths.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->asset;
}

std::shared_ptr<const Asset> AssetCache::insert(AssetKind kind, std::string path,
                                                std::shared_ptr<const Asset> asset,
                                                std::size_t fileBytes) {
  auto& paths = byPath_[static_cast<std::size_t>(kind)];
  if (auto it = paths.find(path); it != paths.end()) {
    order_.erase(it->second);
    paths.erase(it);
  }
  order_.push_front({kind, path, asset, fileBytes});
  paths.emplace(std::move(path), order_.begin());
  // `asset` is still held here, so the one just added is never the one released.
  keepToBudget();
  return asset;
}

void AssetCache::setBudget(std::size_t bytes) {
  budget_ = bytes;
  keepToBudget();
}

void AssetCache::clear() {
  order_.clear();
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
  if (e.asset.use_count() > 1) return true;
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

std::size_t AssetCache::unusedBytes() const {
  std::size_t total = 0;
  for (const Entry& e : order_) {
    if (e.asset && !inUse(e)) total += bytesOf(e);
  }
  return total;
}

void AssetCache::keepToBudget() {
  // Releasing a template lets go of the sprites it used: they count, and may go, in the next
  // pass.
  for (std::size_t unused = unusedBytes(); unused > budget_; unused = unusedBytes()) {
    bool released = false;
    for (auto it = order_.end(); it != order_.begin() && unused > budget_;) {
      --it;
      if (!it->asset || inUse(*it)) continue;
      unused -= bytesOf(*it);
      byPath_[static_cast<std::size_t>(it->kind)].erase(it->path);
      it = order_.erase(it);
      released = true;
    }
    if (!released) return;
  }
}

}  // namespace engine
