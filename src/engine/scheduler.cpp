/*
 * Runs delayed calls and routines by the engine's clock. A running routine is a stack of nested
 * ones: step() advances the top until it parks on a wait, and the resume functions, one for each
 * phase, step those whose wait has that kind and is ready. Stopping marks a routine and empties
 * its stack; compact() removes it after the pass, so routines_ does not shrink while it is walked.
 */
#include "engine/scheduler.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/type_info.h"

#include <algorithm>

namespace engine {

void Scheduler::invoke(Component& target, std::string_view method, float seconds) {
  const MethodInfo* m = target.typeInfo().method(method);
  if (!m) {
    log::errorf("{} has no operation named \"{}\" to call", target.typeInfo().name(), method);
    return;
  }
  if (!m->call) {
    log::errorf("{}.{} needs an argument and cannot be called by name alone",
                target.typeInfo().name(), method);
    return;
  }
  calls_.push_back({&target, &target, m, time_.time() + seconds, nextOrder_++});
}

void Scheduler::runDelayedCalls() {
  // Only calls already scheduled when this phase begins may run now, so a call scheduled
  // from inside a delayed call waits at least until the next frame.
  double now = time_.time();
  // Due calls are moved out before any runs, so invoke() can add to calls_ meanwhile. At time 5,
  // calls due at 4, 6 and 5 leave 6 behind and run 4, then 5.
  std::vector<DelayedCall> due;
  auto notDue = std::stable_partition(calls_.begin(), calls_.end(),
                                      [now](const DelayedCall& c) { return c.due > now; });
  due.assign(std::make_move_iterator(notDue), std::make_move_iterator(calls_.end()));
  calls_.erase(notDue, calls_.end());
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    // Calls due at the same time run in the order they were asked for.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& call : due) {
    Component* target = call.target.get();
    // forget() clears calls_ but not this batch, so a target destroyed by an earlier call is
    // caught here.
    if (!target) continue;
    try {
      call.method->call(*target);
    } catch (const std::exception& e) {
      log::errorf("{}.{} failed: {}", target->typeInfo().name(), call.method->name, e.what());
    }
  }
}

RoutineHandle Scheduler::start(Component& host, Routine routine) {
  if (!routine.valid()) return {};
  if (!host.gameObject().activeInHierarchy()) {
    log::errorf("{} cannot start a routine while its object \"{}\" is inactive",
                host.typeInfo().name(), host.name());
    return {};
  }
  auto r = std::make_shared<RunningRoutine>();
  r->host = &host;
  r->hostKey = &host;
  r->stack.push_back(std::make_shared<Routine>(std::move(routine)));
  // Listed before its first step, so that stopAll() can find it if the step stops its host.
  routines_.push_back(r);
  step(*r);
  // A routine that ends or is stopped within its first step gives an empty handle.
  if (r->stopped) return {};
  return RoutineHandle(r);
}

void Scheduler::step(RunningRoutine& r) {
  while (!r.stopped && !r.stack.empty()) {
    // This copy keeps the routine alive if stop() clears the stack while it is running.
    auto top = r.stack.back();
    bool more = false;
    try {
      more = top->moveNext();
    } catch (const std::exception& e) {
      Component* host = r.host.get();
      log::errorf("a routine of {} failed: {}", host ? host->typeInfo().name() : "a component",
                  e.what());
      // An exception ends the whole stack, including the outer routines waiting on this one.
      r.stopped = true;
      r.stack.clear();
      return;
    }
    // The step itself may have stopped the routine (by deactivating or destroying its host).
    if (r.stopped) return;
    if (!more) {
      r.stack.pop_back();
      continue;  // the routine that waited on it goes on at once
    }
    const Wait& w = top->current();
    if (w.kind == Wait::Kind::Nested) {
      // A nested routine that is missing, invalid or the routine itself is not pushed, and the
      // current one goes on at once.
      if (w.nested && w.nested->valid() && w.nested.get() != top.get()) {
        r.stack.push_back(w.nested);
      }
      continue;
    }
    park(r, w);
    return;
  }
  r.stopped = true;
}

void Scheduler::park(RunningRoutine& r, const Wait& w) {
  r.wait = w;
  // A NextFrame wait parked in frame 10 is ready from frame 11.
  r.startedFrame = time_.frameCount();
  if (w.kind == Wait::Kind::Seconds) r.wakeAt = time_.time() + w.seconds;
  if (w.kind == Wait::Kind::RealSeconds) r.wakeAt = time_.realtimeSinceStartup() + w.seconds;
}

bool Scheduler::ready(const RunningRoutine& r) const {
  switch (r.wait.kind) {
    case Wait::Kind::NextFrame:
      return time_.frameCount() > r.startedFrame;
    case Wait::Kind::Seconds:
      return time_.time() >= r.wakeAt;
    case Wait::Kind::RealSeconds:
      return time_.realtimeSinceStartup() >= r.wakeAt;
    case Wait::Kind::Request:
      return !r.wait.request || r.wait.request->isDone();
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::FixedStep:
    case Wait::Kind::Nested:
      // These kinds have no condition of their own: resumeWhere() picks them by kind when their
      // phase comes.
      return true;
  }
  return true;
}

void Scheduler::resumeWhere(bool (*matches)(Wait::Kind)) {
  // Routines started during this pass are appended beyond `count` and are left for a later one.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since a step may start routines and so reallocate the vector.
    auto r = routines_[i];
    if (r->stopped || !matches(r->wait.kind) || !ready(*r)) continue;
    if (!r->host) {
      r->stopped = true;
      continue;
    }
    step(*r);
  }
  compact();
}

void Scheduler::resumeRoutines() {
  resumeWhere([](Wait::Kind k) {
    return k == Wait::Kind::NextFrame || k == Wait::Kind::Seconds || k == Wait::Kind::RealSeconds ||
           k == Wait::Kind::Request;
  });
}

void Scheduler::resumeAfterFixedStep() {
  resumeWhere([](Wait::Kind k) { return k == Wait::Kind::FixedStep; });
}

void Scheduler::resumeAtEndOfFrame() {
  resumeWhere([](Wait::Kind k) { return k == Wait::Kind::EndOfFrame; });
}

void Scheduler::stop(const RoutineHandle& handle) {
  if (auto r = handle.lock()) {
    r->stopped = true;
    r->stack.clear();
  }
}

void Scheduler::stopAll(const Component& host) {
  for (auto& r : routines_) {
    if (r->hostKey == &host) {
      r->stopped = true;
      r->stack.clear();
    }
  }
}

void Scheduler::forget(const Component& host) {
  stopAll(host);
  std::erase_if(calls_, [&](const DelayedCall& c) { return c.targetKey == &host; });
}

void Scheduler::compact() {
  std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
