#pragma once
// Loads from the resource store, at once or through a routine run by UpdateMgr. An object
// template comes back as a new clone in the scene, never as the template itself.

#include "core/base_manager.h"
#include "engine/assets.h"
#include "engine/fwd.h"
#include "engine/resources.h"
#include "engine/routine.h"

#include <functional>
#include <memory>
#include <string>

class ResMgr : public BaseManager<ResMgr> {
 public:
  // An asset of type T (Sprite, AudioClip, TextAsset), or null.
  template <typename T>
  std::shared_ptr<const T> Load(const std::string& name);
  // A clone of the template at `name`, or nullptr.
  engine::GameObject* LoadTemplate(const std::string& name);

  // Calls `callback` with the asset (null when there is none) once it has loaded, at the
  // earliest in the next frame.
  template <typename T>
  void LoadAsync(const std::string& name, std::function<void(std::shared_ptr<const T>)> callback);
  void LoadTemplateAsync(const std::string& name,
                         std::function<void(engine::GameObject*)> callback);

 private:
  friend class BaseManager<ResMgr>;
  ResMgr() = default;
  engine::Routine ReallyLoadAsync(engine::AssetKind kind, std::string name,
                                  std::function<void(std::shared_ptr<const engine::Asset>)> done);
};

#include "core/res_mgr_impl.h"
