#pragma once
// Delayed named calls and running routines, stepped by the frame loop.

#include "engine/fwd.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct RunningRoutine {
  Ref<Component> host;
  Component* hostKey = nullptr;
  // The routine being run and the routines it waits on, innermost last.
  std::vector<std::shared_ptr<Routine>> stack;
  Wait wait;
  double wakeAt = 0;
  std::int64_t startedFrame = 0;
  bool stopped = false;
};

// Engine-side only: components schedule through Component::invoke() and startRoutine().
class Scheduler {
 private:
  friend class Component;
  friend class Engine;
  friend class Scene;

  explicit Scheduler(const Time& time) : time_(time) {}

  void invoke(Component& target, std::string_view method, float seconds);
  RoutineHandle start(Component& host, Routine routine);
  void stop(const RoutineHandle& handle);
  void stopAll(const Component& host);
  // Drops everything hosted by a component that is going away.
  void forget(const Component& host);

  // Frame phases (see frame_order.h).
  void runDelayedCalls();
  void resumeRoutines();
  void resumeAfterFixedStep();
  void resumeAtEndOfFrame();

  struct DelayedCall {
    Ref<Component> target;
    Component* targetKey;
    const MethodInfo* method;
    double due;
    std::uint64_t order;
  };

  void step(RunningRoutine& r);
  void park(RunningRoutine& r, const Wait& w);
  bool ready(const RunningRoutine& r) const;
  void resumeWhere(bool (*matches)(Wait::Kind));
  void compact();

  const Time& time_;
  std::vector<DelayedCall> calls_;
  std::uint64_t nextOrder_ = 0;
  std::vector<std::shared_ptr<RunningRoutine>> routines_;
};

}  // namespace engine
