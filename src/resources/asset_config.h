#pragma once
// The asset config: a text in the resource store ("Config/build_info_temp") that maps an
// asset's resource path, with its extension, to the bundle that carries it. One entry a line,
// "path.ext|bundle"; lines end at "\n", "\r\n" or "\r"; white space around lines and fields is
// trimmed; blank lines are skipped; runs of "|" count as one separator and pieces after the
// second are ignored. A line with fewer than two pieces makes the whole text malformed.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct AssetConfig {
  std::string pathInResources;
  std::string bundleName;
};

// A malformed config; what() names the line (counted from 1).
class AssetConfigError : public std::runtime_error {
 public:
  AssetConfigError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class AssetConfigTools {
 public:
  // The config from the resource store; none when there is none, or when it is malformed
  // (after one error line naming the line).
  static std::optional<std::vector<AssetConfig>> LoadAssetBundleConfig();
  // None for an empty text; throws AssetConfigError for a malformed one.
  static std::optional<std::vector<AssetConfig>> ParseConfig(std::string_view config);
};

}  // namespace Game
