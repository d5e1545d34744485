#pragma once
// Asset bundles: zip archives of assets under their resource-store paths, with a small index
// (see docs/asset-bundles.md). A bundle is opened from its bytes; only the archive's directory
// and the index are read then, each asset when it is first loaded. Decoded assets are kept as
// the resource store keeps them (see asset_cache.h): those in use always, the others within a
// budget.

#include "engine/asset_cache.h"
#include "engine/asset_decoding.h"
#include "engine/bundles/zip_archive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace bundle_format {
// The index entry of every bundle.
inline constexpr std::string_view kIndexEntry = "bundle-index.json";
// The manifest bundle's file name and its one asset.
inline constexpr std::string_view kManifestBundle = "AssetBundles";
inline constexpr std::string_view kManifestAsset = "AssetBundleManifest";
// Files kept as they are in a bundle: their data is compressed already.
bool storedUncompressed(std::string_view fileName);
}  // namespace bundle_format

class AssetBundle {
 public:
  struct Index {
    std::string name;
    std::vector<std::string> assets;  // resource paths with extension, in the index's order
    std::vector<std::string> dependencies;
  };

  // What a bundle's entries may hold in all, inflated: at most kMaxInflationRatio times the
  // bundle's own size (a little more for a tiny one) and never more than kMaxInflatedBytes.
  // Real content compresses far less; a bundle beyond it is a bomb.
  static constexpr std::uint64_t kMaxInflatedBytes = 512ull << 20;
  static constexpr std::uint64_t kMaxInflationRatio = 100;
  static constexpr std::uint64_t kMinInflatedBudget = 1ull << 20;

  // Opens a bundle from its bytes. When they are not a sound bundle (not a zip, an entry
  // outside the bundle's own paths, an index that lists entries the archive lacks or leaves
  // some out, a declared size beyond the limits or the budget above) returns nullptr after one
  // warning naming `label`. Assets refer to others of the same bundle first, then through
  // `fallback`.
  static std::shared_ptr<AssetBundle> fromBytes(std::vector<std::uint8_t> bytes,
                                                std::string_view label, AssetLookup fallback = {});

  const Index& index() const { return index_; }
  const std::string& name() const { return index_.name; }

  // The asset of the kind named `name`: its resource path, or its file name, each with or
  // without extension ("Sounds/click.wav", "Sounds/click", "click.wav", "click"). A full path
  // wins over a file name; among assets of one file name, the first path in byte order.
  // nullptr when the bundle has none of that kind (a damaged one is reported once).
  std::shared_ptr<const Asset> loadAsset(AssetKind kind, std::string_view name);
  template <typename A>
  std::shared_ptr<const A> loadAsset(std::string_view name) {
    return std::dynamic_pointer_cast<const A>(loadAsset(assetKindOf<A>(), name));
  }

  // Index text for a bundle, as bundletool writes it.
  static std::string indexJson(const Index& index);
  // The index read back; nothing with `error` filled when it is not one.
  static std::optional<Index> parseIndex(std::string_view text, std::string& error);

 private:
  struct Item {
    const ZipArchive::Entry* entry;
    std::string path;  // resource path without extension
    AssetKind kind;
  };
  AssetBundle(std::unique_ptr<ZipArchive> archive, Index index, std::string label,
              AssetLookup fallback);
  std::shared_ptr<const Asset> decode(AssetKind kind, const Item& item);

  std::unique_ptr<ZipArchive> archive_;
  Index index_;
  std::string label_;
  AssetLookup fallback_;
  // A name an item answers to (path with and without extension; file name likewise).
  struct Name {
    std::string_view name;
    std::uint32_t item;
  };
  // Fills items_ and the names from the index; what is wrong with the bundle, if anything.
  std::optional<std::string> listAssets();
  // The names equal to `name`, in the order they answer.
  static std::span<const Name> named(const std::vector<Name>& names, std::string_view name);

  std::vector<Item> items_;
  // Sorted by name: one allocation each, looked up by halving.
  std::vector<Name> byPath_, byFileName_;
  // By archive entry name; within the default budget, like the resource store's.
  AssetCache cache_;
};

}  // namespace engine
