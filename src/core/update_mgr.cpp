#include "core/update_mgr.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/type_builder.h"

#include <algorithm>

ENGINE_DESCRIBE(UpdateControl) {}

UpdateMgr::UpdateMgr() {
  controller();
}

UpdateControl& UpdateMgr::controller() {
  if (!controller_) {
    auto& go = engine::Engine::current().scene().createObject("UpdateController");
    controller_ = &go.addComponent<UpdateControl>();
    for (auto& e : listeners_) e.onController = controller_->AddUpdateListener(e.listener);
  }
  return *controller_;
}

UpdateMgr::Id UpdateMgr::AddUpdateListener(Listener listener) {
  Id id = nextId_++;
  UpdateControl::Id onController = controller().AddUpdateListener(listener);
  listeners_.push_back({id, std::move(listener), onController});
  return id;
}

void UpdateMgr::RemoveUpdateListener(Id id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const Entry& e) { return e.id == id; });
  if (it == listeners_.end()) return;
  controller().RemoveUpdateListener(it->onController);
  listeners_.erase(it);
}

engine::RoutineHandle UpdateMgr::StartCoroutine(engine::Routine routine) {
  return controller().startRoutine(std::move(routine));
}
