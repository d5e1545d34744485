/*
 * Keeps the lasting list of per-frame listeners and mirrors it onto a component in the current
 * scene. Adding, removing and starting routines go through controller(), which rebuilds that
 * component when its reference is empty, so the ids handed out here outlive any one controller.
 */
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
  if (!m_Controller) {
    auto& go = engine::Engine::current().scene().createObject("UpdateController");
    m_Controller = &go.addComponent<UpdateControl>();
    for (auto& e : m_Listeners) e.onController = m_Controller->AddUpdateListener(e.listener);
  }
  return *m_Controller;
}

UpdateMgr::Id UpdateMgr::AddUpdateListener(Listener listener) {
  Id id = m_NextId++;
  // Runs before the push below: a rebuilt controller replays m_Listeners, so pushing first could
  // add this listener twice.
  UpdateControl::Id onController = controller().AddUpdateListener(listener);
  m_Listeners.push_back({id, std::move(listener), onController});
  return id;
}

void UpdateMgr::RemoveUpdateListener(Id id) {
  auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(),
                         [id](const Entry& e) { return e.id == id; });
  if (it == m_Listeners.end()) return;
  // controller() is evaluated before its argument, so a rebuild has already refreshed onController
  // when it is read.
  controller().RemoveUpdateListener(it->onController);
  m_Listeners.erase(it);
}

engine::RoutineHandle UpdateMgr::StartCoroutine(engine::Routine routine) {
  return controller().startRoutine(std::move(routine));
}
