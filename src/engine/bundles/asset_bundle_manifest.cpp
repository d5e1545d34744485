/*
 * Turns manifest text into a list of bundles and back, and answers questions from that list.
 * parse() builds the list only if the whole text passes; the first bad name or dependency list
 * gives up the lot. Dependencies are returned as the text lists them, with nothing worked out
 * here.
 */
#include "engine/bundles/asset_bundle_manifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

std::vector<std::string> AssetBundleManifest::allAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles_.size());
  for (const auto& b : bundles_) names.push_back(b.name);
  return names;
}

std::optional<std::vector<std::string>> AssetBundleManifest::allDependencies(
    std::string_view bundle) const {
  // A listed bundle without dependencies gives an empty list, while an unlisted name gives
  // nullopt, so callers can tell the two apart.
  for (const auto& b : bundles_) {
    if (b.name == bundle) return b.dependencies;
  }
  return std::nullopt;
}

bool AssetBundleManifest::isAcceptableBundleName(std::string_view name) {
  // The length 3 is given because the set contains a NUL, which would otherwise end the literal.
  // The last test refuses drive prefixes such as "C:data".
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         !(name.size() >= 2 && name[1] == ':');
}

std::shared_ptr<const AssetBundleManifest> AssetBundleManifest::parse(std::string_view text,
                                                                      std::string name,
                                                                      std::string path,
                                                                      std::string& error) {
  // Ordered, so that the bundles keep the order the manifest lists them in.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  // Parsing does not throw here; bad JSON arrives as a discarded value and gets its own message
  // before the shape is checked.
  if (j.is_discarded()) {
    error = "the manifest is not valid JSON";
    return nullptr;
  }
  if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_object()) {
    error = "the manifest needs a \"bundles\" object";
    return nullptr;
  }
  std::vector<Bundle> bundles;
  for (const auto& [bundleName, deps] : j["bundles"].items()) {
    if (!isAcceptableBundleName(bundleName)) {
      error = "\"" + bundleName + "\" cannot be a bundle's file name";
      return nullptr;
    }
    if (!deps.is_array() ||
        !std::all_of(deps.begin(), deps.end(), [](const auto& d) { return d.is_string(); })) {
      error = "the dependencies of \"" + bundleName + "\" must be an array of names";
      return nullptr;
    }
    Bundle b{bundleName, {}};
    for (const auto& d : deps) b.dependencies.push_back(d.template get<std::string>());
    bundles.push_back(std::move(b));
  }
  return std::make_shared<AssetBundleManifest>(std::move(name), std::move(path),
                                               std::move(bundles));
}

std::string AssetBundleManifest::toJson(const std::vector<Bundle>& bundles) {
  nlohmann::ordered_json j;
  // Set first so that an empty list still writes a "bundles" object, which parse() requires. A
  // name given twice keeps its first place and its last dependencies.
  j["bundles"] = nlohmann::ordered_json::object();
  for (const auto& b : bundles) j["bundles"][b.name] = b.dependencies;
  return j.dump(2) + "\n";
}

}  // namespace engine
