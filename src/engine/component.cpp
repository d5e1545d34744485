/*
 * Passes a component's requests on to the scene of its owner: enable changes to the scene itself,
 * delayed calls and routines to the engine's scheduler. Without a scene, setEnabled() only stores
 * the flag, and scheduling requests are logged and dropped.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {

Component::~Component() {
  markDestroyed();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Told after the flag is stored, so the scene sees the new value.
  if (Scene* s = owner_->scene()) s->enabledChanged(*this);
}

Engine& Component::engine() const {
  if (Scene* s = owner_->scene()) return s->engine();
  return Engine::current();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

// `what` finishes the logged sentence, as in "cannot start routines". Callers must handle nullptr;
// startRoutine() then returns an empty handle.
Scheduler* Component::scheduler(const char* what) const {
  Scene* s = gameObject().scene();
  if (!s) {
    log::errorf("{} on a template cannot {}", typeInfo().name(), what);
    return nullptr;
  }
  return &s->engine().scheduler();
}

void Component::invoke(std::string_view method, float seconds) {
  if (Scheduler* s = scheduler("schedule calls")) s->invoke(*this, method, seconds);
}

RoutineHandle Component::startRoutine(Routine routine) {
  Scheduler* s = scheduler("start routines");
  return s ? s->start(*this, std::move(routine)) : RoutineHandle{};
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (Scheduler* s = scheduler("stop routines")) s->stop(handle);
}

void Component::stopAllRoutines() {
  if (Scheduler* s = scheduler("stop routines")) s->stopAll(*this);
}

}  // namespace engine
