#include "core/update_mgr.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/type_builder.h"

#include <algorithm>

ENGINE_DESCRIBE(UpdateControl) {}

void UpdateControl::AddUpdateListener(std::shared_ptr<const Listener> listener) {
  auto current = updateEvent.load();
  for (;;) {
    auto next = std::make_shared<std::vector<std::shared_ptr<const Listener>>>(
        current ? *current : std::vector<std::shared_ptr<const Listener>>{});
    next->push_back(listener);
    if (updateEvent.compare_exchange_weak(current, next)) return;
  }
}

void UpdateControl::RemoveUpdateListener(const std::shared_ptr<const Listener>& listener) {
  auto current = updateEvent.load();
  for (;;) {
    if (!current) return;
    auto it = std::find(current->rbegin(), current->rend(), listener);
    if (it == current->rend()) return;
    auto next = std::make_shared<std::vector<std::shared_ptr<const Listener>>>(*current);
    next->erase(next->begin() + (current->rend() - it - 1));
    if (updateEvent.compare_exchange_weak(current, next)) return;
  }
}

void UpdateControl::onUpdate() {
  auto list = updateEvent.load();
  if (!list) return;
  for (const auto& listener : *list) (*listener)();
}

UpdateMgr::UpdateMgr() {
  controller();
}

UpdateControl& UpdateMgr::controller() {
  if (!controller_) {
    auto& go = engine::scene().createObject("UpdateController");
    controller_ = &go.addComponent<UpdateControl>();
    for (const auto& l : listeners_) controller_->AddUpdateListener(l);
  }
  return *controller_;
}

std::shared_ptr<const UpdateMgr::Listener> UpdateMgr::AddUpdateListener(Listener listener) {
  auto handle = std::make_shared<const Listener>(std::move(listener));
  listeners_.push_back(handle);
  controller().AddUpdateListener(handle);
  return handle;
}

void UpdateMgr::RemoveUpdateListener(const std::shared_ptr<const Listener>& listener) {
  auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
  if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
  controller().RemoveUpdateListener(listener);
}

engine::RoutineHandle UpdateMgr::StartCoroutine(engine::Routine routine) {
  return controller().startRoutine(std::move(routine));
}
