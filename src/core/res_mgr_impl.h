/*
 * Typed access to the resource store: Load asks it directly, while LoadAsync has UpdateMgr run
 * ReallyLoadAsync and casts the untyped result back to T.
 */
#pragma once
// Template members of ResMgr.

#include "core/res_mgr.h"
#include "core/update_mgr.h"
#include "engine/engine.h"

template <typename T>
std::shared_ptr<const T> ResMgr::Load(const std::string& name) {
  return engine::Engine::current().resources().load<T>(name);
}

template <typename T>
void ResMgr::LoadAsync(const std::string& name,
                       std::function<void(std::shared_ptr<const T>)> callback) {
  UpdateMgr::GetInstance()->StartCoroutine(
      ReallyLoadAsync(engine::assetKindOf<T>(), name,
                      [callback = std::move(callback)](std::shared_ptr<const engine::Asset> asset) {
                        // An asset of another type casts to null, so the callback still runs.
                        callback(std::dynamic_pointer_cast<const T>(asset));
                      }));
}
