#pragma once
// A per-frame tick and a routine host for code that is not itself a component.
//
// UpdateControl is the component that ticks; UpdateMgr owns one on a scene object named
// "UpdateController" and forwards to it. The scene object belongs to the running engine:
// when a new engine runs (tests start one per case), the next use makes a new controller that
// carries the same listeners.

#include "core/base_manager.h"
#include "engine/component.h"
#include "engine/event.h"

#include <functional>
#include <utility>
#include <vector>

class UpdateControl : public engine::Component {
  ENGINE_COMPONENT(UpdateControl)

 public:
  using Listener = std::function<void()>;
  using Id = engine::Event<>::Id;

  // Appends; the same function may be added more than once, each time with its own id.
  Id AddUpdateListener(Listener listener) { return updateEvent.add(std::move(listener)); }
  // Nothing when the id is not in the list.
  void RemoveUpdateListener(Id id) { updateEvent.remove(id); }

 protected:
  void onUpdate() override { updateEvent.raise(); }

 private:
  engine::Event<> updateEvent;
};

class UpdateMgr : public BaseManager<UpdateMgr> {
 public:
  using Listener = UpdateControl::Listener;
  // Names an added listener for removing it again.
  using Id = std::size_t;

  Id AddUpdateListener(Listener listener);
  void RemoveUpdateListener(Id id);

  engine::RoutineHandle StartCoroutine(engine::Routine routine);

  UpdateControl& controller();

 private:
  friend class BaseManager<UpdateMgr>;
  UpdateMgr();

  struct Entry {
    Id id;
    Listener listener;
    UpdateControl::Id onController;
  };
  engine::Ref<UpdateControl> m_Controller;
  // What the controller carries, for a controller made anew under another engine.
  std::vector<Entry> m_Listeners;
  Id m_NextId = 1;
};
