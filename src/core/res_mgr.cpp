/*
 * Clones templates into the current scene and holds the one routine behind the asynchronous loads,
 * which requests an asset, waits for it and hands it untyped to a callback.
 */
#include "core/res_mgr.h"

#include "engine/scene.h"

engine::GameObject* ResMgr::LoadTemplate(const std::string& name) {
  auto asset = engine::Engine::current().resources().load<engine::Template>(name);
  return asset ? &engine::Engine::current().scene().instantiate(*asset) : nullptr;
}

void ResMgr::LoadTemplateAsync(const std::string& name,
                               std::function<void(engine::GameObject*)> callback) {
  UpdateMgr::GetInstance()->StartCoroutine(ReallyLoadAsync(
      engine::AssetKind::Template, name,
      [callback = std::move(callback)](std::shared_ptr<const engine::Asset> asset) {
        auto tpl = std::dynamic_pointer_cast<const engine::Template>(asset);
        callback(tpl ? &engine::Engine::current().scene().instantiate(*tpl) : nullptr);
      }));
}

// The name and callback are taken by value because the routine outlives the call; references could
// dangle by the time it resumes.
engine::Routine ResMgr::ReallyLoadAsync(
    engine::AssetKind kind, std::string name,
    std::function<void(std::shared_ptr<const engine::Asset>)> done) {
  auto request = engine::Engine::current().resources().loadAsync(kind, name);
  co_yield engine::waitFor(request);
  done(request->asset());
}
