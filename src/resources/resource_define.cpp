/*
 * Builds the root of the shipped files for the running platform, derives the bundle folder and its
 * name from that root, and puts a URL scheme before a path.
 */
#include "resources/resource_define.h"

#include "engine/platform.h"

namespace Game {

std::string ResourceDefine::StreamingAssetsPath() {
  switch (engine::platform::platformId()) {
    case engine::PlatformId::Android:
      return engine::platform::applicationDataPath().generic_string() + "!/assets/";
    case engine::PlatformId::IOS:
      return engine::platform::applicationDataPath().generic_string() + "/Raw/";
    case engine::PlatformId::LinuxDesktop:
      break;
  }
  return engine::platform::streamingAssetsPath().generic_string() + "/";
}

std::string ResourceDefine::AssetBundleDataPath() {
  return StreamingAssetsPath() + "AssetBundles/";
}

std::string ResourceDefine::ManifestBundleName() {
  std::string path = AssetBundleDataPath();
  // With the slash left on, the search below would find it and return an empty name.
  path.pop_back();  // the trailing "/"
  return path.substr(path.rfind('/') + 1);
}

std::string ResourceDefine::MakeStreamingAssetsPathForWWW(std::string_view path) {
  // Streaming assets that are downloaded (the web player's) already have their URL.
  if (path.find("://") != std::string_view::npos) return std::string(path);
  // The "jar:" form goes with the "!/assets/" in the Android root: what precedes the "!" is the
  // package file, what follows is the entry inside it.
  bool android = engine::platform::platformId() == engine::PlatformId::Android;
  return std::string(android ? "jar:file://" : "file://") + std::string(path);
}

}  // namespace Game
