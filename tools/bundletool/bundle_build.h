#pragma once
// Packing resource folders into asset bundles, the manifest bundle and the asset config.

#include <filesystem>
#include <string>
#include <vector>

namespace bundletool {

struct BundleArgument {
  std::string name;
  std::string folder;  // a folder of the resource store, '/'-separated
  std::vector<std::string> dependencies;
};

// Reads "NAME=FOLDER[:DEP[,DEP...]]"; throws std::runtime_error naming what is wrong.
BundleArgument parseBundleArgument(const std::string& text);

struct BuildRequest {
  std::filesystem::path resourceRoot;
  std::filesystem::path outDir;
  std::filesystem::path configFile;
  std::vector<BundleArgument> bundles;
};

// Writes every bundle, the manifest bundle "AssetBundles" and the asset config; throws
// std::runtime_error naming the bundle, folder or file at fault. The same input always gives
// the same bytes.
void build(const BuildRequest& request);

// Each bundle's dependencies, direct ones first, then those they bring, breadth first; a
// bundle never lists itself.
std::vector<std::vector<std::string>> allDependencies(const std::vector<BundleArgument>& bundles);

}  // namespace bundletool
