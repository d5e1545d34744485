/*
 * Runs one routine on the bundle manager: it probes the manifest's file, waits until the manager
 * has finished loading, then goes through the names the manager gives. Findings go to the log as
 * warnings and do not stop the start.
 */
#include "app/bundle_startup.h"

#include "engine/bundles/url_loader.h"
#include "engine/log.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_define.h"

namespace app {

namespace {

void warnIfUnreadable(const std::string& path) {
  std::string error;
  if (engine::UrlLoader::readable(Game::ResourceDefine::MakeStreamingAssetsPathForWWW(path),
                                  error)) {
    return;
  }
  engine::log::warningf("shipped asset bundle \"{}\" is missing or unreadable: {}", path, error);
}

engine::Routine openAndCheck(Game::AssetBundleManager* bundles) {
  warnIfUnreadable(bundles->GetPath(Game::ResourceDefine::ManifestBundleName()));
  co_yield engine::waitFor(bundles->LoadAllAssetBundles());
  auto names = bundles->GetAllBundleNames();
  if (!names) co_return;
  for (const auto& name : *names) {
    // Only a bundle the manager does not hold has its file tried, and a file that opens gives no
    // line here.
    if (!bundles->GetAssetBundle(name)) warnIfUnreadable(bundles->GetPath(name));
  }
}

}  // namespace

engine::RoutineHandle startLoadingBundles() {
  auto* bundles = Game::AssetBundleManager::Instance();
  return bundles->startRoutine(openAndCheck(bundles));
}

}  // namespace app
