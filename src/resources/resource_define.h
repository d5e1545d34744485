#pragma once
// Game::ResourceDefine: where the asset bundles lie on each platform, how a bundle's file path
// becomes a URL for the engine's URL loader, and where the asset config lies in the resource
// store. The platform values are asked for on every read, never kept.

#include <string>
#include <string_view>

namespace Game {

class ResourceDefine {
 public:
  static constexpr std::string_view UIAtlasFolderPath = "UI/Arts/Atlas";
  static constexpr std::string_view SpriteAtlasPathInResources = "art/SpriteAtlas";
  static inline std::string Path_ConfigFileFolder_InResources = "Config";
  static inline std::string Path_ConfigFile_InResources = "Config/build_info_temp";

  // The root of the shipped read-only files, ending in "/": inside the package on Android
  // (application data path + "!/assets/"), application data path + "/Raw/" on iOS, the
  // engine's streaming-assets folder + "/" elsewhere.
  static std::string StreamingAssetsPath();
  // StreamingAssetsPath() + "AssetBundles/".
  static std::string AssetBundleDataPath();
  // The last folder of AssetBundleDataPath(): always "AssetBundles".
  static std::string ManifestBundleName();
  // "jar:file://" + path on Android, "file://" + path elsewhere; nothing is escaped. A path that
  // is a URL already (streaming assets that are downloaded) is returned as it is.
  static std::string MakeStreamingAssetsPathForWWW(std::string_view path);
};

}  // namespace Game
