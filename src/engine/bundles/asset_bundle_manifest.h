#pragma once
// The manifest of a set of asset bundles: every bundle's name and, per bundle, the bundles it
// needs, directly or through others. It is the asset "AssetBundleManifest" of the manifest
// bundle, a JSON text (see docs/asset-bundles.md):
//   {"bundles": {"ui_sample": ["sounds"], "sounds": []}}

#include "engine/assets.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetBundleManifest : public Asset {
 public:
  struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;
  };

  // Limits checked when a manifest is read, so that resolving its dependencies stays within
  // a frame's reach: far more bundles than a game ships, and names enough for each to need
  // many of the others.
  static constexpr std::size_t kMaxBundles = 1u << 16;
  static constexpr std::size_t kMaxDependencyNames = 1u << 20;

  AssetBundleManifest(std::string name, std::string path, std::vector<Bundle> bundles);
  // The index refers into the bundles' own names.
  AssetBundleManifest(const AssetBundleManifest&) = delete;
  AssetBundleManifest& operator=(const AssetBundleManifest&) = delete;

  // Every bundle name, in the manifest's order.
  std::vector<std::string> allAssetBundles() const;
  // The bundles `bundle` depends on, directly or indirectly; nothing for a name not listed.
  std::optional<std::vector<std::string>> allDependencies(std::string_view bundle) const;
  const std::vector<Bundle>& bundles() const { return bundles_; }

  // Reads the manifest text; nullptr with `error` filled when it is not one. Bundle names and
  // the names of their dependencies must be plain file names (no '/', "." or ".."), since each
  // one names a file beside the manifest; one unacceptable name refuses the whole manifest, as
  // do more bundles or dependency names than the limits above.
  static std::shared_ptr<const AssetBundleManifest> parse(std::string_view text, std::string name,
                                                          std::string path, std::string& error);
  static std::string toJson(const std::vector<Bundle>& bundles);

  // Whether a name can be a bundle's file name.
  static bool isAcceptableBundleName(std::string_view name);

 private:
  std::vector<Bundle> bundles_;
  // The first bundle of each name, by name.
  std::unordered_map<std::string_view, std::size_t> byName_;
};

}  // namespace engine
