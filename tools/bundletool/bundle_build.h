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
  // Split the folder into bundles of this many assets each (0: one bundle of the folder).
  int split = 0;
};

// Reads "NAME=FOLDER[:DEP[,DEP...]]" or "NAME*COUNT=FOLDER[:DEP[,DEP...]]"; throws
// std::runtime_error naming what is wrong.
BundleArgument parseBundleArgument(const std::string& text);

struct BuildRequest {
  std::filesystem::path resourceRoot;
  std::filesystem::path outDir;
  std::filesystem::path configFile;
  // When set: the resource store to ship, every file of the root that no bundle holds (what
  // else the folder held goes).
  std::filesystem::path storeDir;
  std::vector<BundleArgument> bundles;
};

// Writes every bundle, the manifest bundle "AssetBundles" and the asset config; throws
// std::runtime_error naming the bundle, folder or file at fault. The same input always gives
// the same bytes. A split argument becomes one bundle per COUNT assets of its folder, in the
// order people count ("2" before "10"), named NAME_FIRST_LAST after the file names of its first
// and last asset.
void build(const BuildRequest& request);

// The assets of a folder in the order people count: runs of digits compare by their value.
bool countingOrder(const std::string& a, const std::string& b);

// Each bundle's dependencies, direct ones first, then those they bring, breadth first; a
// bundle never lists itself.
std::vector<std::vector<std::string>> allDependencies(const std::vector<BundleArgument>& bundles);

}  // namespace bundletool
