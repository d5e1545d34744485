/*
 * Steps coroutines by hand, tells whether a started one still runs, and wraps one routine as
 * another's wait.
 */
#include "engine/routine.h"

#include "engine/scheduler.h"

namespace engine {

bool RoutineHandle::running() const {
  auto r = running_.lock();
  return r && !r->stopped;
}

bool Routine::moveNext() {
  if (done()) return false;
  handle_.resume();
  if (handle_.promise().error) {
    // After a throw the coroutine rests at its final suspend, so the next moveNext() returns
    // false.
    auto error = std::exchange(handle_.promise().error, nullptr);
    std::rethrow_exception(error);
  }
  return !handle_.done();
}

Wait waitFor(Routine inner) {
  return {Wait::Kind::Nested, 0, nullptr, std::make_shared<Routine>(std::move(inner))};
}

}  // namespace engine
