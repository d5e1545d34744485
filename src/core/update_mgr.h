#pragma once
// A per-frame tick and a routine host for code that is not itself a component.
//
// UpdateControl is the component that ticks; UpdateMgr owns one on a scene object named
// "UpdateController" and forwards to it. The scene object belongs to the running engine:
// when a new engine runs (tests start one per case), the next use makes a new controller that
// carries the same listeners.

#include "core/base_manager.h"
#include "engine/component.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class UpdateControl : public engine::Component {
  ENGINE_COMPONENT(UpdateControl)

 public:
  using Listener = std::function<void()>;
  // Appends; the same listener may be added more than once.
  void AddUpdateListener(std::shared_ptr<const Listener> listener);
  // Takes out the last occurrence; nothing when it is absent.
  void RemoveUpdateListener(const std::shared_ptr<const Listener>& listener);
  // The listeners in the order of addition.
  std::shared_ptr<const std::vector<std::shared_ptr<const Listener>>> listeners() const {
    return updateEvent.load();
  }

 protected:
  void onUpdate() override;

 private:
  // Replaced as a whole on every change, so changes from any thread never disturb a frame's
  // calls.
  std::atomic<std::shared_ptr<const std::vector<std::shared_ptr<const Listener>>>> updateEvent;
};

class UpdateMgr : public BaseManager<UpdateMgr> {
 public:
  using Listener = UpdateControl::Listener;

  // The handle is what removal compares: keep it to remove the listener again.
  std::shared_ptr<const Listener> AddUpdateListener(Listener listener);
  void RemoveUpdateListener(const std::shared_ptr<const Listener>& listener);

  engine::RoutineHandle StartCoroutine(engine::Routine routine);

  UpdateControl& controller();

 private:
  friend class BaseManager<UpdateMgr>;
  UpdateMgr();
  engine::Ref<UpdateControl> controller_;
  // What the controller carries, for a controller made anew under another engine.
  std::vector<std::shared_ptr<const Listener>> listeners_;
};
